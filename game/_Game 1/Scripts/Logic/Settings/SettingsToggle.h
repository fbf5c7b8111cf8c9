#pragma once
// Settings switches drawn as one icon with an on and an off sprite, flipping their setting on a
// click; the music, sound and vibration switches follow the same rules as the SettingButton ones.

#include "Korbit/Runtime/Utilities/UI/UIButtonBase.h"
#include "_Game 1/Scripts/Logic/Settings/SettingSwitch.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace Game {

class SettingsToggle : public Korbit::UIButtonBase {
public:
    engine::Handle<engine::Image> _imgIcon;
    engine::SpritePtr _txrOn;
    engine::SpritePtr _txrOff;

    // In this base a stored flag; the subclasses read and write a saved setting.
    virtual bool _isOn() const { return _on; }
    virtual void _isOn(bool on) { _on = on; }

    // The icon shows the on sprite when on, else the off sprite.
    void UpdateUI();

protected:
    void OnCreated() override;
    void Button_OnClick() override;

private:
    bool _on = false;
};

// The SettingsToggle on one saved setting.
template <SettingSwitch S>
class SettingsToggleFor : public SettingsToggle {
public:
    bool _isOn() const override { return IsSwitchOn(S); }
    void _isOn(bool on) override { SetSwitch(S, on); }
};

class SettingsToggleMusic : public SettingsToggleFor<SettingSwitch::Music> {};
class SettingsToggleSound : public SettingsToggleFor<SettingSwitch::Sound> {};
class SettingsToggleVibration : public SettingsToggleFor<SettingSwitch::Vibration> {};

}  // namespace Game
