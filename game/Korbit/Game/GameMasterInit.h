#pragma once
// The mini-game template's automatic start-up: the frame-rate cap of phones and the binding of the
// saved settings to the Korbit audio volumes and to the haptics switch, for the whole run.

#include "engine/core/engine.h"

namespace Game {

class GameMasterInit {
public:
    GameMasterInit() = delete;

    // Registers RuntimeInit to run once after the first scene's objects are created and before
    // any of them starts.
    static void Register(engine::Engine& engine);

    // On a mobile platform: target frame rate = min(screen refresh rate, 60), an unknown rate
    // (0 or less) counting as 60, and vertical sync off; elsewhere both stay as they are. Then
    // InitSettings.
    static void RuntimeInit();
    // Copies the saved volumes into the audio manager and the vibration setting into the haptics
    // switch, and keeps copying every later change.
    static void InitSettings();
    static void SettingsVibrationValue_EventValueChanged(bool value);

    // Engine start points the template leaves empty.
    static void BeforeSceneLoad() {}
    static void AfterAssembliesLoaded() {}
};

}  // namespace Game
