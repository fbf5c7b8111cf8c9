#pragma once
// A piece of old furniture: its button shows in the old-furniture phase and removes it.

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}
class EventManager;

class BrokenItem : public engine::Component {
public:
    engine::Handle<engine::Button> removeBtn;

    // Hub "nextPhase": the button pops in on the old-furniture phase.
    void ShowButton(int phase);
    void RemoveItem();

protected:
    void start() override;
    void onDisable() override;

private:
    engine::Handle<EventManager> hub_;
    bool removing_ = false;
};
