/*
 * Turns clicks on an edited prop's option panel into hub events. The panel does not move or turn
 * the prop itself; the props listen to the hub and act there. Only Place looks at the prop first,
 * to decide whether the panel closes.
 */
#include "_Scripts/DecorGameplay/ObjectCanvas.h"

#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/System/DecorManager.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"

namespace {

template <class M>
void bind(const engine::Handle<engine::Button>& button, ObjectCanvas* panel, M method) {
    if (!button) return;
    // onEnable runs each time the panel is shown; without this removal one click would call the
    // method several times.
    button->onClick.remove(panel, method);
    button->onClick.add(panel, method);
}

}  // namespace

void ObjectCanvas::onEnable() {
    bind(clear, this, &ObjectCanvas::Clear);
    bind(rotate, this, &ObjectCanvas::Rotate);
    bind(place, this, &ObjectCanvas::Place);
    for (const auto& b : places) bind(b, this, &ObjectCanvas::Place);
    engine::Transform* parent = transform()->parent();
    auto* prop = parent ? parent->gameObject()->getComponent<Props>() : nullptr;
    // Wall props take their side from their position in the room (Props::AutoRotate), so they get
    // no rotate button.
    if (prop && prop->placeType == Zet::PlaceType::Wall && rotate) rotate->gameObject()->setActive(false);
}

void ObjectCanvas::Clear() {
    EventManager* hub = EventManager::instance();
    if (!hub) return;
    hub->Clear();
    hub->OffCanvas();
}

void ObjectCanvas::Rotate() {
    if (EventManager* hub = EventManager::instance()) hub->Rotate();
}

void ObjectCanvas::Place() {
    EventManager* hub = EventManager::instance();
    DecorManager* manager = DecorManager::instance();
    Props* current = manager ? manager->currentProp() : nullptr;
    // canPlace is read before "place" is raised, since Props::Place may change it.
    if (current && current->canPlace) {
        engine::destroy(gameObject());
        if (hub) hub->OffCanvas();
    }
    if (hub) hub->Place();
}
