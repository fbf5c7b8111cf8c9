/*
 * Maps each switch to its entry in DataSettings, turning the two volumes into on/off and back.
 */
#include "_Game 1/Scripts/Logic/Settings/SettingSwitch.h"

#include "_Game 1/Scripts/Data/DataSettings.h"

namespace Game {

bool IsSwitchOn(SettingSwitch setting) {
    switch (setting) {
        case SettingSwitch::Music: return DataSettings::musicVolume().value() > 0;
        case SettingSwitch::Sound: return DataSettings::soundVolume().value() > 0;
        case SettingSwitch::Vibration: return DataSettings::vibration().value();
    }
    // Reached only by a value outside the three enumerators, which reads as off.
    return false;
}

void SetSwitch(SettingSwitch setting, bool on) {
    switch (setting) {
        // Switching off overwrites the level, so a volume of 0.4 comes back as 1 after off and on.
        case SettingSwitch::Music: DataSettings::musicVolume().setValue(on ? 1.0f : 0.0f); break;
        case SettingSwitch::Sound: DataSettings::soundVolume().setValue(on ? 1.0f : 0.0f); break;
        case SettingSwitch::Vibration: DataSettings::vibration().setValue(on); break;
    }
}

}  // namespace Game
