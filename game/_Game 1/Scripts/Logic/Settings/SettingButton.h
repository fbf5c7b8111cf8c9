#pragma once
// Settings buttons that show one of two objects, on or off, and flip their setting on a click.
// The music and sound buttons write a volume of 1 or 0 (any volume above 0 reads as on); the
// vibration button writes the switch.

#include "Korbit/Runtime/Utilities/UI/UIButtonBase.h"
#include "_Game 1/Scripts/Logic/Settings/SettingSwitch.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace Game {

class SettingButton : public Korbit::UIButtonBase {
public:
    // Shown exactly when on, and exactly when off.
    engine::Handle<engine::GameObject> _goEnable;
    engine::Handle<engine::GameObject> _goDisable;

    // In this base a stored flag; the subclasses read and write a saved setting.
    virtual bool isOn() const { return _on; }
    virtual void isOn(bool on) { _on = on; }

protected:
    void start() override { UpdateUI(); }
    void Button_OnClick() override;

private:
    void UpdateUI();

    bool _on = false;
};

// The SettingButton on one saved setting.
template <SettingSwitch S>
class SettingButtonFor : public SettingButton {
public:
    bool isOn() const override { return IsSwitchOn(S); }
    void isOn(bool on) override { SetSwitch(S, on); }
};

class SettingMusicButton : public SettingButtonFor<SettingSwitch::Music> {};
class SettingSoundButton : public SettingButtonFor<SettingSwitch::Sound> {};
class SettingVibrationButton : public SettingButtonFor<SettingSwitch::Vibration> {};

}  // namespace Game
