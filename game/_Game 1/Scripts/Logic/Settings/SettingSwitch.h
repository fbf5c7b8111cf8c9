#pragma once
// The three saved settings the settings buttons flip, read and written as on/off: music and sound
// are on while their volume is above 0 and are switched to 1 or 0; vibration is the switch itself.

namespace Game {

enum class SettingSwitch { Music, Sound, Vibration };

bool IsSwitchOn(SettingSwitch setting);
void SetSwitch(SettingSwitch setting, bool on);

}  // namespace Game
