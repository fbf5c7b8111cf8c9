/*
 * Keeps one cell marker's occupied flag and colour in step with the hub's drag and place events.
 * Props and their trigger children write isPlaced and placedProp directly; this code only frees
 * the cell when its own prop is picked up.
 */
#include "_Scripts/DecorGameplay/Place.h"

#include "_Scripts/System/EventManager.h"
#include "engine/render/sprite_renderer.h"

void Place::start() {
    hub_ = EventManager::instance();
    if (hub_) {
        hub_->drag.add(this, &Place::PropDrag);
        hub_->place.add(this, &Place::PropDrop);
    }
    SetDefaultColor();
}

void Place::onDestroy() {
    if (!hub_) return;
    hub_->drag.remove(this, &Place::PropDrag);
    hub_->place.remove(this, &Place::PropDrop);
}

void Place::Show(engine::Color color) {
    if (auto* renderer = gameObject()->getComponent<engine::SpriteRenderer>()) renderer->setColor(color);
}

void Place::SetDefaultColor() { Show(defaultColor); }
void Place::SetPlacedColor() { Show(placedColor); }
void Place::SetUnplacedColor() { Show(unPlaceColor); }

void Place::SetColor(Zet::ColorType type) {
    switch (type) {
        case Zet::ColorType::Default: SetDefaultColor(); break;
        case Zet::ColorType::Placed: SetPlacedColor(); break;
        case Zet::ColorType::Unplaced: SetUnplacedColor(); break;
    }
}

void Place::PropDrag(engine::GameObject* prop) {
    isDraging = true;
    // The lifted prop's own cells must count as free, or CheckCanPlace would refuse to put it back
    // where it stood.
    if (prop && placedProp.get() == prop) isPlaced = false;
}

void Place::PropDrop() {
    isDraging = false;
    SetDefaultColor();
}
