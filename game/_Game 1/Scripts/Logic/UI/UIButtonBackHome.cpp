/*
 * Turns a click into a post of EventHomeReturn without data, after the base button's own click
 * handling.
 */
#include "_Game 1/Scripts/Logic/UI/UIButtonBackHome.h"

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Scripts/Event/EventHomeReturn.h"

namespace Game {

void UIButtonBackHome::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    Korbit::StaticBus<EventHomeReturn>::Post();
}

}  // namespace Game
