/*
 * Reports a tab click to the hub and shows the clicked picture; the tab keeps that picture until
 * ResetBtn is called.
 */
#include "_Scripts/DecorGameplay/PropTab.h"

#include "_Scripts/System/EventManager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

void PropTab::start() {
    if (auto* button = gameObject()->getComponent<engine::Button>()) button->onClick.add(this, &PropTab::OnClick);
}

void PropTab::OnClick() {
    if (EventManager* hub = EventManager::instance()) hub->TabClick(propClass);
    if (auto* image = gameObject()->getComponent<engine::Image>()) image->setSprite(clickedSprite);
}

void PropTab::ResetBtn() {
    // Shows whatever cur holds; the normal picture is not captured here, so cur must be set
    // beforehand.
    if (auto* image = gameObject()->getComponent<engine::Image>()) image->setSprite(cur);
}
