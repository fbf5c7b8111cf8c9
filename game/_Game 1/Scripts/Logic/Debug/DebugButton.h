#pragma once
// The debug panel's buttons and switches. Each one locks itself (non-interactable) when it is
// created, so the panel cannot be operated; their clicks run only on a button unlocked by other means.

#include "Korbit/Runtime/Data/CValue.h"
#include "Korbit/Runtime/Utilities/UI/UIButtonBase.h"
#include "_Game 1/Scripts/Data/DataMaster.h"
#include "engine/core/handle.h"
#include "engine/ui/input_field.h"

namespace Game {

class DebugButton : public Korbit::UIButtonBase {
protected:
    void OnCreated() override;
};

// Clears every saved Korbit block and the settings store, then quits: the quit's save writes
// fresh defaults at most.
class DebugButtonClearData : public DebugButton {
protected:
    void Button_OnClick() override;
};

class DebugButtonCurrency : public DebugButton {
public:
    int _value = 0;
};

// Reads the level number typed in; nothing uses it, and a text that is not a whole number is ignored.
class DebugButtonGoToLevel : public DebugButton {
public:
    engine::Handle<engine::InputField> _ipfLevel;

protected:
    void Button_OnClick() override;
};

// A switch shown green when on and red when off.
class DebugToggle : public DebugButton {
public:
    // In this base a stored flag; the subclasses read and write a DataMaster switch.
    virtual bool isOn() const { return _on; }
    virtual void isOn(bool on) { _on = on; }

    void UpdateUI();

protected:
    void OnCreated() override;
    void Button_OnClick() override;

private:
    bool _on = false;
};

// The DebugToggle on one DataMaster switch.
template <Korbit::CValue<bool>& (*Switch)()>
class DebugToggleFor : public DebugToggle {
public:
    bool isOn() const override { return Switch().value(); }
    void isOn(bool on) override { Switch().setValue(on); }
};

class DebugToggleAdBannerSkip : public DebugToggleFor<&DataMaster::adsBannerSkip> {};
class DebugToggleAdInterSkip : public DebugToggleFor<&DataMaster::adsInterSkip> {};
class DebugToggleAdRewardSkip : public DebugToggleFor<&DataMaster::adsRewardSkip> {};
class DebugToggleUIHidden : public DebugToggleFor<&DataMaster::uiHidden> {};

}  // namespace Game
