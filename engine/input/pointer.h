#pragma once
// Pointer events and the interfaces that receive them, and the raycasters that find what lies
// under a screen point. The event system asks every raycaster and sends the event to the topmost
// hit; UI raycasters come before the 2D physics raycaster.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Camera;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One object under the pointer.
struct RaycastResult {
    GameObject* object = nullptr;
    Camera* camera = nullptr;
    Vec3 worldPosition;
    // Ordering: higher sortingLayer/order first, then depth (higher first), then distance (nearer first).
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;
    float distance = 0;
    int raycasterPriority = 0;  // higher first: UI raycasters above physics
};

// What a pointer handler is told.
struct PointerEventData {
    int pointerId = 0;           // touch id, or -1 for the mouse's left button
    Vec2 position;               // screen pixels, origin bottom left
    Vec2 delta;                  // since the last event of this pointer
    Vec2 pressPosition;          // where the press began
    PointerButton button = PointerButton::Left;
    bool dragging = false;
    int clickCount = 0;
    Handle<GameObject> pointerPress;   // what got the press
    Handle<GameObject> pointerEnter;   // what the pointer is over
    Handle<GameObject> pointerDrag;    // what receives the drag
    Camera* pressEventCamera = nullptr;  // camera of the raycaster that hit (null for overlay UI)
    Vec3 worldPosition;          // hit point in world space, where the raycaster knows it
    Vec2 scrollDelta;            // wheel movement of this frame, for scroll handlers
    RaycastResult pointerCurrentRaycast;  // the topmost hit this frame (object null over nothing)
    bool used = false;
};

// Components implement the ones they want; the event system finds them on the hit object or its
// nearest ancestor that has one (enter and exit go to every object from the hit up to the first
// ancestor shared with what the pointer was over before). Disabled components hear nothing.
class PointerDownHandler { public: virtual ~PointerDownHandler() = default; virtual void onPointerDown(PointerEventData& e) = 0; };
class PointerUpHandler { public: virtual ~PointerUpHandler() = default; virtual void onPointerUp(PointerEventData& e) = 0; };
class PointerClickHandler { public: virtual ~PointerClickHandler() = default; virtual void onPointerClick(PointerEventData& e) = 0; };
class PointerEnterHandler { public: virtual ~PointerEnterHandler() = default; virtual void onPointerEnter(PointerEventData& e) = 0; };
class PointerExitHandler { public: virtual ~PointerExitHandler() = default; virtual void onPointerExit(PointerEventData& e) = 0; };
class BeginDragHandler { public: virtual ~BeginDragHandler() = default; virtual void onBeginDrag(PointerEventData& e) = 0; };
class DragHandler { public: virtual ~DragHandler() = default; virtual void onDrag(PointerEventData& e) = 0; };
class EndDragHandler { public: virtual ~EndDragHandler() = default; virtual void onEndDrag(PointerEventData& e) = 0; };
class ScrollHandler { public: virtual ~ScrollHandler() = default; virtual void onScroll(PointerEventData& e) = 0; };

// Finds objects under a screen point; registers itself with the event system while enabled.
class Raycaster {
public:
    virtual ~Raycaster() = default;
    virtual void raycast(Vec2 screenPosition, std::vector<RaycastResult>& out) = 0;
    // Raycasters of higher priority are asked first and their hits come first.
    virtual int priority() const = 0;

    // Priorities from kUIPriority up count as UI for "is the pointer over UI".
    static constexpr int kUIPriority = 100;
    static constexpr int kPhysicsPriority = 0;
};

}  // namespace engine
