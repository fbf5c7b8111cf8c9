/*
 * A click flips the setting through the virtual isOn pair, then UpdateUI rereads it, so the shown
 * object matches the stored state.
 */
#include "_Game 1/Scripts/Logic/Settings/SettingButton.h"

namespace Game {

void SettingButton::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    isOn(!isOn());
    UpdateUI();
}

void SettingButton::UpdateUI() {
    const bool on = isOn();
    if (_goEnable) _goEnable->setActive(on);
    if (_goDisable) _goDisable->setActive(!on);
}

}  // namespace Game
