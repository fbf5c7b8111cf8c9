/*
 * Passes the toolkit's callbacks on to listeners, handing over the same event data by reference,
 * so whatever a listener changes in it is seen by the next one and by the toolkit. The one piece
 * of state is the drag flag, which begin-drag sets, end-drag clears and the click handler reads.
 */
#pragma once
// A full-screen UI element that turns the toolkit's pointer callbacks into plain events, for
// every pointer alike.

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/input/pointer.h"

namespace Game {

class UITouchDetector : public engine::Component,
                        public engine::PointerClickHandler,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::PointerEnterHandler,
                        public engine::PointerExitHandler,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
public:
    using PointerEvent = engine::Event<engine::PointerEventData&>;
    PointerEvent eventPointerClick;
    PointerEvent eventPointerDown;
    PointerEvent eventPointerUp;
    PointerEvent eventPointerEnter;
    PointerEvent eventPointerExit;
    PointerEvent eventBeginDrag;
    PointerEvent eventDrag;
    PointerEvent eventEndDrag;

    // One flag serves all pointers, so it tells that some drag is on, not whose.
    bool isDragging() const { return _isDragging; }

    // A click during a drag is dropped.
    void onPointerClick(engine::PointerEventData& e) override {
        // The result depends on callback order: a click that arrives before end-drag is dropped,
        // one that arrives after it goes through.
        if (!_isDragging) eventPointerClick.raise(e);
    }
    void onPointerDown(engine::PointerEventData& e) override { eventPointerDown.raise(e); }
    void onPointerUp(engine::PointerEventData& e) override { eventPointerUp.raise(e); }
    void onPointerEnter(engine::PointerEventData& e) override { eventPointerEnter.raise(e); }
    void onPointerExit(engine::PointerEventData& e) override { eventPointerExit.raise(e); }
    void onBeginDrag(engine::PointerEventData& e) override {
        // Set before the event is raised, so listeners that ask isDragging() already get true.
        _isDragging = true;
        eventBeginDrag.raise(e);
    }
    void onDrag(engine::PointerEventData& e) override { eventDrag.raise(e); }
    void onEndDrag(engine::PointerEventData& e) override {
        // Cleared first for the same reason: end-drag listeners see the drag as over.
        _isDragging = false;
        eventEndDrag.raise(e);
    }

private:
    bool _isDragging = false;
};

}  // namespace Game
