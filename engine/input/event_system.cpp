/*
 * Each frame, process hands every touch, or the mouse when there are none, to processPointer,
 * which raycasts at the position and turns the result into press, release, hover, drag and scroll
 * calls. What must last between frames, such as the pressed and dragged objects, the hovered chain
 * and the click count, sits in one PointerState per pointer id. Objects are remembered as handles
 * and read again after handlers have run. A call goes either to a remembered object or to the
 * nearest ancestor of the hit that has an enabled handler.
 */
#include "engine/input/event_system.h"

#include <algorithm>

#include "engine/core/engine_internal.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_state.h"

namespace engine {

namespace {

constexpr float kMultiClickSeconds = 0.3f;

bool listening(Component* c) { return c != nullptr && c->isActiveAndEnabled(); }

template <class H>
bool hasHandler(GameObject* go) {
    for (auto& c : go->components())
        if (componentCast<H>(c.get()) && listening(c.get())) return true;
    return false;
}

// The hit object or its nearest ancestor with an enabled handler of kind H.
template <class H>
GameObject* handlerTarget(GameObject* go) {
    // An inactive starting object ends the search at once; its ancestors are not tried.
    if (isNull(go) || !go->activeInHierarchy()) return nullptr;
    for (Transform* t = go->transform(); t; t = t->parent())
        if (hasHandler<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls every enabled handler of kind H on the object.
template <class H, class Call>
void execute(GameObject* go, const char* what, Call call) {
    if (isNull(go) || !go->activeInHierarchy()) return;
    // By index over a snapshot of the pointers: a handler may add components to the object.
    const auto& list = go->components();
    const std::size_t n = list.size();
    if (n == 0) return;
    // Objects with up to eight components use this stack array and need no allocation.
    Component* small[8];
    std::vector<Component*> large;
    Component** snapshot = small;
    if (n > 8) {
        large.resize(n);
        snapshot = large.data();
    }
    for (std::size_t i = 0; i < n; ++i) snapshot[i] = list[i].get();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = snapshot[i];
        H* h = componentCast<H>(c);
        // Enabled state is tested just before each call, because an earlier handler in this loop
        // may have disabled the component.
        if (h && listening(c)) Engine::guarded(c, what, [&] { call(*h); });
    }
}

template <class H, class Call>
GameObject* executeHierarchy(GameObject* go, const char* what, Call call) {
    GameObject* target = handlerTarget<H>(go);
    execute<H>(target, what, call);
    return target;
}

// The nearest shared ancestor, counting the objects themselves: for a parent and its child it is
// the parent. Null when either is null or they sit in separate trees.
GameObject* commonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        for (Transform* u = b->transform(); u; u = u->parent())
            if (t == u) return t->gameObject();
    return nullptr;
}

// Each key matters only when all those above it are equal, so sorting layer 2 with order 0 comes
// before layer 1 with order 50. Larger values win, except for distance, where the nearer hit does.
bool before(const RaycastResult& a, const RaycastResult& b) {
    if (a.raycasterPriority != b.raycasterPriority) return a.raycasterPriority > b.raycasterPriority;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
}

}  // namespace

EventSystem::EventSystem() {
    // Input must be registered first so its step runs before ours in every frame.
    InputState::current();
    internal::hooks(Engine::current()).addSystem(Phase::EarlyUpdate, [] { EventSystem::current().process(); }, 0);
}

EventSystem& EventSystem::current() { return Engine::current().perRun<EventSystem>(); }

void EventSystem::registerRaycaster(Raycaster* raycaster) {
    if (!raycaster) return;
    for (const Registered& r : raycasters_)
        if (r.raycaster == raycaster) return;
    // The owner handle lets raycastAll skip a raycaster whose object is gone. The flag separates
    // that case from a raycaster that never was an engine object, which is always asked.
    auto* object = dynamic_cast<Object*>(raycaster);
    raycasters_.push_back({raycaster, Handle<Object>(object), object != nullptr});
}

void EventSystem::unregisterRaycaster(Raycaster* raycaster) {
    std::erase_if(raycasters_, [raycaster](const Registered& r) { return r.raycaster == raycaster; });
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 screenPosition) const {
    std::vector<Raycaster*> order;
    for (const Registered& r : raycasters_)
        if (!r.owned || r.owner) order.push_back(r.raycaster);
    std::stable_sort(order.begin(), order.end(), [](Raycaster* a, Raycaster* b) { return a->priority() > b->priority(); });
    std::vector<RaycastResult> results;
    for (Raycaster* r : order) {
        std::size_t from = results.size();
        r->raycast(screenPosition, results);
        // Stamps only the hits this raycaster has just added; the priority is the first key of the
        // final sort.
        for (std::size_t i = from; i < results.size(); ++i) results[i].raycasterPriority = r->priority();
    }
    std::erase_if(results, [](const RaycastResult& r) { return isNull(r.object); });
    // Stable, so hits equal on every key keep the order in which they were found.
    std::stable_sort(results.begin(), results.end(), before);
    return results;
}

bool EventSystem::isPointerOverUI(int pointerId) const {
    const InputState& in = InputState::current();
    Vec2 position = in.mousePosition;
    if (pointerId >= 0) {
        auto t = std::find_if(in.touches.begin(), in.touches.end(), [&](const Touch& x) { return x.fingerId == pointerId; });
        if (t == in.touches.end()) return false;
        position = t->position;
    }
    auto hits = raycastAll(position);
    // Priority is the first sort key, so the front hit has the highest of all; if it is below the
    // UI level, so are the rest.
    return !hits.empty() && hits.front().raycasterPriority >= Raycaster::kUIPriority;
}

void EventSystem::process() {
    const InputState& in = InputState::current();
    // A touch stays listed during the frame in which it ends, so the mouse is routed again only
    // from the frame after the last lift.
    if (!in.touches.empty()) {
        for (const Touch& t : in.touches) {
            bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            // The entry outlives the touch, so a second tap with the same finger id can still
            // count as a double click.
            PointerState& s = pointers_[t.fingerId];
            s.data.pointerId = t.fingerId;
            processPointer(s, t.position, t.phase == TouchPhase::Began, released, true, {});
        }
        return;
    }
    if (!in.mousePresent) return;
    PointerState& s = pointers_[pointer_id::kMouseLeft];
    s.data.pointerId = pointer_id::kMouseLeft;
    // Uses the mouse's own position, because mousePosition is overwritten by the first touch.
    processPointer(s, in.mousePositionOwn, in.mouseDown[0], in.mouseUp[0], false, in.scrollDelta);
}

void EventSystem::processPointer(PointerState& s, Vec2 position, bool pressed, bool released, bool touch, Vec2 scroll) {
    PointerEventData& d = s.data;
    auto hits = raycastAll(position);
    RaycastResult top = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* current = top.object;
    d.delta = s.known ? position - d.position : Vec2{};
    d.position = position;
    d.pointerCurrentRaycast = top;
    d.worldPosition = top.worldPosition;
    d.scrollDelta = scroll;
    s.known = true;

    if (pressed) {
        d.used = false;
        // A finger id keeps its old position between touches: lifted at (100,100) and pressed at
        // (400,300), it would seem to have moved by (300,200).
        d.delta = {};
        d.dragging = false;
        d.pressPosition = position;
        d.pressEventCamera = top.camera;
        s.eligibleForClick = true;
        handleEnterExit(s, current);
        GameObject* pressedObject = executeHierarchy<PointerDownHandler>(current, "onPointerDown", [&](PointerDownHandler& h) { h.onPointerDown(d); });
        // With no down handler, the object that takes clicks becomes the pressed one, so
        // click-only objects still work.
        if (!pressedObject) pressedObject = handlerTarget<PointerClickHandler>(current);
        float now = Time::unscaledTime();
        // Time is measured from press to press on the same object: presses at 1.0, 1.2 and 1.6
        // seconds give counts of 1, 2 and 1.
        bool again = pressedObject && s.lastPress.get() == pressedObject && now - s.clickTime < kMultiClickSeconds;
        d.clickCount = again ? d.clickCount + 1 : 1;
        s.clickTime = now;
        s.lastPress = pressedObject;
        d.pointerPress = pressedObject;
        // The drag target is fixed at the press, whatever the pointer passes over later.
        d.pointerDrag = handlerTarget<DragHandler>(current);
    }

    if (released) {
        // The last move of a pointer that lifts in the same frame still drags.
        if (d.delta != Vec2{}) {
            handleEnterExit(s, current);
            processDrag(s);
        }
        // Read after the drag step, which may already have released the press; in that case no
        // second onPointerUp is sent.
        GameObject* pressedObject = d.pointerPress.get();
        execute<PointerUpHandler>(pressedObject, "onPointerUp", [&](PointerUpHandler& h) { h.onPointerUp(d); });
        GameObject* clickTarget = handlerTarget<PointerClickHandler>(current);
        // A click needs the release to resolve to the pressed object. The handle is tested again
        // because onPointerUp has just run.
        if (pressedObject && s.eligibleForClick && clickTarget == pressedObject && d.pointerPress)
            execute<PointerClickHandler>(pressedObject, "onPointerClick", [&](PointerClickHandler& h) { h.onPointerClick(d); });
        if (d.dragging)
            execute<EndDragHandler>(d.pointerDrag.get(), "onEndDrag", [&](EndDragHandler& h) { h.onEndDrag(d); });
        s.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.pointerDrag = nullptr;
        d.dragging = false;
        // A lifted finger is over nothing; the mouse stays where it is.
        handleEnterExit(s, touch ? nullptr : current);
        return;
    }

    handleEnterExit(s, current);
    processDrag(s);
    if (scroll != Vec2{})
        executeHierarchy<ScrollHandler>(current, "onScroll", [&](ScrollHandler& h) { h.onScroll(d); });
}

void EventSystem::processDrag(PointerState& s) {
    PointerEventData& d = s.data;
    if (d.delta == Vec2{} || !d.pointerDrag) return;
    GameObject* dragObject = d.pointerDrag.get();
    if (!d.dragging) {
        float threshold = static_cast<float>(dragThreshold_);
        // Measured from the press point, so slow moves add up. With the default of 10, an offset
        // of (6,7) gives 85 against 100 and waits, while (6,8) gives 100 and begins the drag.
        if ((d.pressPosition - d.position).sqrLength() < threshold * threshold) return;
        execute<BeginDragHandler>(dragObject, "onBeginDrag", [&](BeginDragHandler& h) { h.onBeginDrag(d); });
        d.dragging = true;
    }
    // Dragging something other than what was pressed releases the press without a click.
    if (d.pointerPress && d.pointerPress.get() != dragObject) {
        // An object that is both pressed and dragged skips this and keeps its press, so releasing
        // over it still sends a click before onEndDrag.
        execute<PointerUpHandler>(d.pointerPress.get(), "onPointerUp", [&](PointerUpHandler& h) { h.onPointerUp(d); });
        s.eligibleForClick = false;
        d.pointerPress = nullptr;
    }
    // The handle is read again because the calls above may have changed what it refers to.
    if (d.pointerDrag) execute<DragHandler>(d.pointerDrag.get(), "onDrag", [&](DragHandler& h) { h.onDrag(d); });
}

void EventSystem::handleEnterExit(PointerState& s, GameObject* newEnter) {
    PointerEventData& d = s.data;
    // With nothing new under the pointer, or no remembered object to compare with, the whole
    // hovered list gets its exits.
    if (!newEnter || !d.pointerEnter) {
        auto hovered = s.hovered;
        for (const auto& h : hovered)
            execute<PointerExitHandler>(h.get(), "onPointerExit", [&](PointerExitHandler& x) { x.onPointerExit(d); });
        s.hovered.clear();
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    GameObject* old = d.pointerEnter.get();
    if (old == newEnter) return;
    // Shared ancestors get neither call: moving from Panel/A to Panel/B exits A and enters B, and
    // Panel stays entered. Without a shared ancestor, both walks run up to the root.
    GameObject* common = commonRoot(old, newEnter);
    if (old) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (go == common) break;
            execute<PointerExitHandler>(go, "onPointerExit", [&](PointerExitHandler& x) { x.onPointerExit(d); });
            std::erase_if(s.hovered, [go](const Handle<GameObject>& h) { return h.is(go) || !h; });
        }
    }
    // Set before the enter calls, so handlers see the new object in the event data.
    d.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent()) {
        execute<PointerEnterHandler>(t->gameObject(), "onPointerEnter", [&](PointerEnterHandler& x) { x.onPointerEnter(d); });
        s.hovered.emplace_back(t->gameObject());
    }
}

}  // namespace engine
