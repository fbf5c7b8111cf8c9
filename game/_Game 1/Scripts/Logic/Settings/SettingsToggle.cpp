/*
 * Draws the icon on creation and again after a click, rereading the setting through the virtual
 * _isOn getter.
 */
#include "_Game 1/Scripts/Logic/Settings/SettingsToggle.h"

namespace Game {

void SettingsToggle::OnCreated() {
    UIButtonBase::OnCreated();
    UpdateUI();
}

void SettingsToggle::UpdateUI() {
    if (_imgIcon) _imgIcon->setSprite(_isOn() ? _txrOn : _txrOff);
}

void SettingsToggle::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    _isOn(!_isOn());
    UpdateUI();
}

}  // namespace Game
