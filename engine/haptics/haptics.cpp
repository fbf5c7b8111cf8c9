/*
 * Turns requests into a record of what was felt: play checks the switch, swaps in the fallback
 * when rich haptics are off, and appends to a list. The static methods share one state object that
 * the engine holds per run.
 */
#include "engine/haptics/haptics.h"

#include "engine/core/engine.h"

namespace engine {

namespace {

struct HapticsState {
    bool enabled = true;
    bool rich = true;
    HapticPreset fallback = HapticPreset::None;
    std::vector<HapticPlay> played;
};

HapticsState& state() { return Engine::current().perRun<HapticsState>(); }

}  // namespace

std::string_view hapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::None: return "None";
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::HeavyImpact: return "HeavyImpact";
        case HapticPreset::RigidImpact: return "RigidImpact";
        case HapticPreset::SoftImpact: return "SoftImpact";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "None";
}

bool Haptics::enabled() { return state().enabled; }
void Haptics::setEnabled(bool enabled) { state().enabled = enabled; }

void Haptics::play(HapticPreset preset) {
    HapticsState& s = state();
    if (!s.enabled || preset == HapticPreset::None) return;
    // With rich off and a LightImpact fallback, a Success request is recorded as requested
    // Success, played LightImpact.
    const HapticPreset felt = s.rich ? preset : s.fallback;
    // The fallback itself may be None, and then nothing is recorded.
    if (felt == HapticPreset::None) return;
    s.played.push_back({preset, felt, Time::unscaledTime()});
}

HapticPreset Haptics::fallbackPreset() { return state().fallback; }
void Haptics::setFallbackPreset(HapticPreset preset) { state().fallback = preset; }
bool Haptics::richHapticsSupported() { return state().rich; }
void Haptics::setRichHapticsSupported(bool supported) { state().rich = supported; }

// This refers to the live list, which play appends to and clearPlayed empties; copy it to keep a
// snapshot.
const std::vector<HapticPlay>& Haptics::played() { return state().played; }
void Haptics::clearPlayed() { state().played.clear(); }

}  // namespace engine
