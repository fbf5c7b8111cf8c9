#pragma once
// A push button: a click on it while it is interactable raises onClick.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    // Designer-wired and code listeners of the click.
    Event<> onClick;

    void onPointerClick(PointerEventData& e) override;
};

}  // namespace engine
