/*
 * Carries settings one way, from DataSettings into the audio manager and the haptics switch,
 * through a start hook that first sets the frame rate on mobile platforms.
 */
#include "Korbit/Game/GameMasterInit.h"

#include <algorithm>

#include "Korbit/Runtime/Utilities/AudioManager/AudioManager.h"
#include "_Game 1/Scripts/Data/DataSettings.h"
#include "engine/core/app.h"
#include "engine/haptics/haptics.h"

namespace Game {
namespace {

constexpr int kMaxFrameRate = 60;

}  // namespace

void GameMasterInit::Register(engine::Engine& engine) { engine.addStartHook(RuntimeInit); }

void GameMasterInit::RuntimeInit() {
    if (engine::Application::isMobilePlatform()) {
        const int refresh = engine::Screen::refreshRate();
        // A 120 Hz screen gives min(120, 60) = 60, a 50 Hz one stays at 50, and an unknown 0
        // becomes 60 rather than a target of 0.
        engine::Application::setTargetFrameRate(refresh <= 0 ? kMaxFrameRate : std::min(refresh, kMaxFrameRate));
        engine::Application::setVSyncCount(0);
    }
    InitSettings();
}

void GameMasterInit::InitSettings() {
    // The handlers below run only on later changes, so the saved values are copied once here; each
    // further call would add the handlers again.
    Korbit::AudioManager::volumeMusic().setValue(DataSettings::musicVolume().value());
    Korbit::AudioManager::volumeSound().setValue(DataSettings::soundVolume().value());
    DataSettings::musicVolume().eventValueChanged.add([](float v) { Korbit::AudioManager::volumeMusic().setValue(v); });
    DataSettings::soundVolume().eventValueChanged.add([](float v) { Korbit::AudioManager::volumeSound().setValue(v); });

    engine::Haptics::setEnabled(DataSettings::vibration().value());
    DataSettings::vibration().eventValueChanged.add(SettingsVibrationValue_EventValueChanged);
}

void GameMasterInit::SettingsVibrationValue_EventValueChanged(bool value) { engine::Haptics::setEnabled(value); }

}  // namespace Game
