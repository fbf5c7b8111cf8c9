/*
 * Flips toggles on a click and keeps those of one group exclusive. Toggles join their group's list
 * while enabled and leave it when disabled or destroyed. A toggle that goes on reports to its
 * group, which switches the others off through the same set method, so their events come before
 * its own.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine {

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::setAllTogglesOff(bool sendCallback) {
    bool keep = allowSwitchOff_;
    // Lifted for the loop, since set would otherwise refuse to switch off the last toggle.
    allowSwitchOff_ = true;
    for (Toggle* t : activeToggles()) sendCallback ? t->setIsOn(false) : t->setIsOnWithoutNotify(false);
    allowSwitchOff_ = keep;
}

void ToggleGroup::add(Toggle* t) {
    // Both setGroup and onEnable add, so a toggle may already be listed.
    for (const Handle<Toggle>& h : toggles_)
        if (h.is(t)) return;
    toggles_.push_back(t);
}

void ToggleGroup::remove(Toggle* t) {
    // Handles whose toggle is gone are swept out as well.
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return h.is(t) || !h; });
}

void ToggleGroup::notifyOn(Toggle* on, bool sendCallback) {
    for (Toggle* t : activeToggles())
        if (t != on) sendCallback ? t->setIsOn(false) : t->setIsOnWithoutNotify(false);
}

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->remove(this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        g->add(this);
        if (isOn_) g->notifyOn(this, true);
    }
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    showGraphic();
}

void Toggle::set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // With either side inactive the group rules are skipped; onEnable applies exclusivity later.
    bool inGroup = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle on in a group that must keep one on stays on.
    if (!on && inGroup && !g->allowSwitchOff() && g->activeToggles().size() == 1 && isOn_) return;
    // Must be set before notifyOn: the group then counts two toggles on, so the old one is not
    // refused as the last.
    isOn_ = on;
    showGraphic();
    if (on && inGroup) g->notifyOn(this, notify);
    if (notify) onValueChanged.raise(isOn_);
}

void Toggle::showGraphic() {
    // Hidden through alpha alone; the graphic's object stays active.
    if (Graphic* g = graphic_.get()) g->setTint({1, 1, 1, isOn_ ? 1.0f : 0.0f});
}

void Toggle::onPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    if (ToggleGroup* g = group_.get()) {
        g->add(this);
        if (isOn_) g->notifyOn(this, true);
    }
    showGraphic();
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (ToggleGroup* g = group_.get()) g->remove(this);
}

void Toggle::onDestroy() {
    if (ToggleGroup* g = group_.get()) g->remove(this);
}

}  // namespace engine
