/*
 * Turns a click into an EventDressUpEdit carrying the button's designer-set type, which
 * DressUpCharacter answers with a reset or a shuffle.
 */
#include "_GAME/Scripts/Logic/DressUp/DressUpEditButton.h"

#include "Vantel/Runtime/Patterns/EventBus/StaticBus.h"
#include "_GAME/Scripts/Event/EventDressUpEdit.h"

namespace Game {

void DressUpEditButton::Button_OnClick() {
    Vantel::UIButtonBase::Button_OnClick();
    EventDressUpEdit e;
    e.type = _type;
    Vantel::StaticBus<EventDressUpEdit>::Post(e);
}

}  // namespace Game
