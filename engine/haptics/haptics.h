#pragma once
// Haptic presets behind an on/off switch, with a record of what was felt for tests.

#include <string_view>
#include <vector>

namespace engine {

enum class HapticPreset { None, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };
std::string_view hapticPresetName(HapticPreset preset);

// One preset as the device played it.
struct HapticPlay {
    HapticPreset requested;
    // What the device played: the request, or the fallback on a device without rich haptics.
    HapticPreset played;
    float time;  // unscaled seconds since start-up
};

class Haptics {
public:
    // On at the start of each run.
    static bool enabled();
    static void setEnabled(bool enabled);
    // Plays the preset when haptics are on; None plays nothing.
    static void play(HapticPreset preset);
    // What a device without rich haptics plays instead; None (the default) plays nothing there.
    static HapticPreset fallbackPreset();
    static void setFallbackPreset(HapticPreset preset);
    // Whether the device has rich haptics; true unless a test says otherwise.
    static bool richHapticsSupported();
    static void setRichHapticsSupported(bool supported);

    static const std::vector<HapticPlay>& played();
    static void clearPlayed();
};

}  // namespace engine
