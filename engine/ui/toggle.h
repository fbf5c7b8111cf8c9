#pragma once
// A toggle: a click flips it on or off; toggles in one group switch each other off.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false, the one on cannot be clicked off.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    void setAllTogglesOff(bool sendCallback = true);

private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    void notifyOn(Toggle* t, bool sendCallback);

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

class Toggle : public Selectable, public PointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* g);
    // The checkmark: fully visible while on, hidden while off.
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);

    void onPointerClick(PointerEventData& e) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<Graphic> graphic_;
};

}  // namespace engine
