/*
 * Injects touches and mouse input, steps the engine and compares the exact order of pointer events
 * that objects hear. Input passes from InputInjector through a frame step to the event system,
 * which asks its raycasters what lies under the pointer and calls the handlers on the object found
 * or on its parents. Handlers write into one log shared by the fixture, and take() empties it, so
 * an expectation covers the events since the previous take(). Positions are given in world units
 * and turned into pixels by the fixture's camera.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;
using Lines = std::vector<std::string>;

// Hears every pointer event and writes "<object> <event> <pointer id>" into a shared log.
class Listener : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public ScrollHandler {
public:
    // The log is borrowed, not owned, and must outlive every event this component can hear.
    explicit Listener(Lines* log) : log_(log) {}
    void onPointerDown(PointerEventData& e) override { note("down", e); }
    void onPointerUp(PointerEventData& e) override { note("up", e); }
    void onPointerClick(PointerEventData& e) override { note("click", e); }
    void onPointerEnter(PointerEventData& e) override { note("enter", e); }
    void onPointerExit(PointerEventData& e) override { note("exit", e); }
    void onBeginDrag(PointerEventData& e) override { note("begin", e); }
    void onDrag(PointerEventData& e) override { note("drag", e); }
    void onEndDrag(PointerEventData& e) override { note("end", e); }
    void onScroll(PointerEventData& e) override { note("scroll", e); }
    PointerEventData last;
    // Holds the latest event of each kind, keyed by the same word that goes into the log; an
    // earlier event of that kind is overwritten.
    std::map<std::string, PointerEventData> seen;

private:
    // Copies the event data, because the tests look at it after the dispatch is over and the event
    // system may have changed its own copy by then.
    void note(const char* what, PointerEventData& e) {
        last = e;
        seen[what] = e;
        log_->push_back(name() + " " + what + " " + std::to_string(e.pointerId));
    }
    Lines* log_;
};

// Hears only presses and releases, like a plain tap target.
class PressOnly : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    // It has no drag or click handlers, so a drag that starts on this object has to find its
    // handler further up the hierarchy.
    explicit PressOnly(Lines* log) : log_(log) {}
    void onPointerDown(PointerEventData&) override { log_->push_back(name() + " down"); }
    void onPointerUp(PointerEventData&) override { log_->push_back(name() + " up"); }

private:
    Lines* log_;
};

// A stand-in for a UI canvas: hits its object wherever the point lies in a screen rectangle.
class FakeUIRaycaster : public Component, public Raycaster {
public:
    explicit FakeUIRaycaster(Rect area) : area_(area) {}
    void raycast(Vec2 p, std::vector<RaycastResult>& out) override {
        // The area is in screen pixels, and no camera takes part in the hit test.
        if (area_.contains(p)) out.push_back({gameObject(), nullptr, {p.x, p.y, 0}});
    }
    int priority() const override { return kUIPriority; }
    // Registering and unregistering follow the enabled state, so the event system does not keep a
    // pointer to a raycaster that is disabled or gone.
    void onEnable() override { EventSystem::current().registerRaycaster(this); }
    void onDisable() override { EventSystem::current().unregisterRaycaster(this); }

private:
    Rect area_;
};

// Gives a collider's object a sorting place, as a sprite would.
class SortedRenderer : public Renderer {
public:
    // The bounds have no size; the tests need this renderer only for its sorting order.
    Bounds bounds() const override { return {transform()->position(), {}}; }
};

class EventSystemTest : public EngineTest {
protected:
    // The camera sits at z = -10 and sees the objects around z = 0, so of two colliders at one
    // point the one with the smaller z is nearer. The raycaster shares the camera's object.
    EventSystemTest() {
        auto* go = GameObject::create("Main Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition({0, 0, -10});
        camera = go->addComponent<Camera>();
        raycaster = go->addComponent<Physics2DRaycaster>();
    }

    // A 1 x 1 box collider at a world point, listening to everything.
    GameObject* box(const char* name, Vec3 position, int sortingOrder = 0, bool sorted = false) {
        auto* go = GameObject::create(name);
        go->transform()->setPosition(position);
        go->addComponent<BoxCollider2D>();
        go->addComponent<Listener>(&log);
        // Without `sorted` there is no renderer and `sortingOrder` is ignored.
        if (sorted) go->addComponent<SortedRenderer>()->setSortingOrder(sortingOrder);
        return go;
    }
    Vec2 screen(Vec3 world) const { return camera->worldToScreenPoint(world); }
    // Moves the lines out and leaves the log empty in one step. The handlers keep pointing at the
    // same `log` object, so it must be emptied in place.
    Lines take() { return std::exchange(log, {}); }

    Camera* camera;
    Physics2DRaycaster* raycaster;
    Lines log;
};

TEST_F(EventSystemTest, ATapOnAColliderPressesReleasesAndClicks) {
    GameObject* target = box("target", {0, 0, 0});
    // An offset of 0.2 is still inside the box, which reaches 0.5 from its centre, and lets the
    // world position below be told apart from the object's own position.
    InputInjector::pointerDown(0, screen({0.2f, 0.2f, 0}));
    step();
    EXPECT_EQ(take(), (Lines{"target enter 0", "target down 0"}));
    // The reference stays valid while later events add other keys, as inserting into a std::map
    // does not move its nodes.
    auto& down = target->getComponent<Listener>()->seen["down"];
    EXPECT_EQ(down.pressEventCamera, camera);
    EXPECT_EQ(down.pointerCurrentRaycast.object, target);
    EXPECT_NEAR(down.worldPosition.x, 0.2f, 1e-3f);
    EXPECT_NEAR(down.worldPosition.z, 0, 1e-3f);
    EXPECT_EQ(down.pressPosition, down.position);
    InputInjector::pointerUp(0);
    step();
    // A lifted finger no longer points at anything, so the exit comes in the same frame, after the
    // click.
    EXPECT_EQ(take(), (Lines{"target up 0", "target click 0", "target exit 0"}));
    auto& click = target->getComponent<Listener>()->seen["click"];
    EXPECT_EQ(click.pointerPress.get(), target);
    EXPECT_EQ(click.clickCount, 1);
}

TEST_F(EventSystemTest, HighestSortingOrderThenNearestWins) {
    // "low" is nearest to the camera but has order 1, so "high" with order 7 must win. "far" and
    // "near" have no renderer and count as 0.
    box("low", {0, 0, -5}, 1, true);
    box("high", {0, 0, 0}, 7, true);
    box("far", {0, 0, 3});
    box("near", {0, 0, 2});
    InputInjector::pointerDown(0, screen({0, 0, 0}));
    step();
    EXPECT_EQ(take(), (Lines{"high enter 0", "high down 0"}));

    // Without renderers, sorting places tie at 0: the collider nearest the camera takes it.
    InputInjector::pointerUp(0);
    step();
    take();
    // These stand at distances 11 and 14 from the camera, away from the four boxes above.
    box("nearest", {2, 3, 1});
    box("farther", {2, 3, 4});
    InputInjector::pointerDown(1, screen({2, 3, 0}));
    step();
    EXPECT_EQ(take(), (Lines{"nearest enter 1", "nearest down 1"}));
}

TEST_F(EventSystemTest, UIComesBeforeColliders) {
    box("world", {0, 0, 0}, 1000, true);
    auto* panel = GameObject::create("panel");
    // Covers the left 540 pixels. Even an order of 1000 on the collider must not beat it, since
    // the raycaster's priority is compared before sorting orders.
    panel->addComponent<FakeUIRaycaster>(Rect{0, 0, 540, 1920});
    panel->addComponent<Listener>(&log);
    Vec2 p = screen({-0.3f, 0, 0});  // left half of the screen, also over the collider
    ASSERT_LT(p.x, 540);
    InputInjector::pointerDown(0, p);
    step();
    EXPECT_EQ(take(), (Lines{"panel enter 0", "panel down 0"}));
    EXPECT_TRUE(EventSystem::current().isPointerOverUI(0));
    EXPECT_TRUE(EventSystem::current().isPointerOverUI());  // the mouse follows the first finger
    EXPECT_FALSE(EventSystem::current().isPointerOverUI(4));
    InputInjector::pointerUp(0);
    step();
    take();

    // Same collider, but right of the panel's area, so the press now goes through to the world.
    InputInjector::pointerDown(0, screen({0.3f, 0, 0}));
    step();
    EXPECT_EQ(take(), (Lines{"world enter 0", "world down 0"}));
    EXPECT_FALSE(EventSystem::current().isPointerOverUI(0));
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndStaysWithThePressedObject) {
    box("piece", {0, 0, 0});
    box("other", {2, 0, 0});
    EXPECT_EQ(EventSystem::current().pixelDragThreshold(), 10);
    Vec2 start = screen({0, 0, 0});
    InputInjector::pointerDown(0, start);
    step();
    take();
    InputInjector::pointerMove(0, start + Vec2{6, 0});
    step();
    EXPECT_TRUE(take().empty());  // under the threshold
    // This point is exactly 10 pixels from the press, which is enough: the threshold itself counts
    // as a drag.
    InputInjector::pointerMove(0, start + Vec2{0, 10});
    step();
    EXPECT_EQ(take(), (Lines{"piece begin 0", "piece drag 0"}));
    step();
    EXPECT_TRUE(take().empty());  // no move, no drag step

    Vec2 overOther = screen({2, 0, 0});
    InputInjector::pointerMove(0, overOther);
    step();
    // Enter and exit follow what is under the pointer, while the drag stays with "piece", where
    // the press began.
    EXPECT_EQ(take(), (Lines{"piece exit 0", "other enter 0", "piece drag 0"}));
    InputInjector::pointerUp(0);
    step();
    // The release goes to what got the press; no click over something else.
    EXPECT_EQ(take(), (Lines{"piece up 0", "piece end 0", "other exit 0"}));
}

TEST_F(EventSystemTest, ClickAfterADragOnTheSameObjectComesBeforeTheEndOfTheDrag) {
    box("piece", {0, 0, 0});
    EventSystem::current().setPixelDragThreshold(4);
    Vec2 start = screen({0, 0, 0});
    InputInjector::pointerDown(0, start);
    // Five pixels pass the threshold of 4 but stay over the same box, so the release still makes a
    // click. All three inputs are queued at once and the steps below let them play out.
    InputInjector::pointerMove(0, start + Vec2{5, 0});
    InputInjector::pointerUp(0);
    step();
    step();
    step();
    EXPECT_EQ(take(), (Lines{"piece enter 0", "piece down 0", "piece begin 0", "piece drag 0", "piece up 0",
                             "piece click 0", "piece end 0", "piece exit 0"}));
}

TEST_F(EventSystemTest, DraggingSomethingElseReleasesThePressWithoutAClick) {
    // A tap target inside a draggable parent: the parent drags, the child's press is let go.
    auto* list = GameObject::create("list");
    list->addComponent<Listener>(&log);
    GameObject* item = box("item", {0, 0, 0});
    item->transform()->setParent(list->transform());
    // Removed at once rather than at the end of a frame, so that no event of the first step can
    // reach it. The item must not handle drags itself.
    destroyImmediate(item->getComponent<Listener>());
    item->addComponent<PressOnly>(&log);
    Vec2 start = screen({0, 0, 0});
    InputInjector::pointerDown(0, start);
    step();
    // Enter is heard by the parent although the pointer is over the child; the press goes to the
    // child, the first object with a handler for it.
    EXPECT_EQ(take(), (Lines{"list enter 0", "item down"}));
    InputInjector::pointerMove(0, start + Vec2{0, 40});
    step();
    // As the dragging object is not the pressed one, the press is released when the drag begins.
    // The later finger release therefore brings neither a second "item up" nor a click.
    EXPECT_EQ(take(), (Lines{"list begin 0", "item up", "list drag 0"}));
    InputInjector::pointerUp(0);
    step();
    EXPECT_EQ(take(), (Lines{"list end 0", "list exit 0"}));
}

TEST_F(EventSystemTest, EachFingerKeepsItsOwnPress) {
    GameObject* a = box("a", {-1, 0, 0});
    box("b", {1, 0, 0});
    InputInjector::pointerDown(0, screen({-1, 0, 0}));
    InputInjector::pointerDown(1, screen({1, 0, 0}));
    step();
    EXPECT_EQ(take(), (Lines{"a enter 0", "a down 0", "b enter 1", "b down 1"}));
    InputInjector::pointerMove(1, screen({1, 1, 0}));
    step();
    // Box "b" reaches only to y = 0.5, so at y = 1 the finger has left it but still drags it.
    EXPECT_EQ(take(), (Lines{"b exit 1", "b begin 1", "b drag 1"}));
    InputInjector::pointerUp(0);
    step();
    EXPECT_EQ(take(), (Lines{"a up 0", "a click 0", "a exit 0"}));
    // Nothing that finger 1 did may have reached "a".
    EXPECT_EQ(a->getComponent<Listener>()->last.pointerId, 0);
    InputInjector::pointerUp(1);
    step();
    // The finger is over nothing at the release: no click, and no exit as that was heard before.
    EXPECT_EQ(take(), (Lines{"b up 1", "b end 1"}));
}

TEST_F(EventSystemTest, MouseHoverEntersAndExitsAndTheWheelScrolls) {
    box("a", {0, 0, 0});
    InputInjector::mouseMove(screen({0, 0, 0}));
    step();
    // The mouse hovers without a press and reports the left button's id, -1.
    EXPECT_EQ(take(), (Lines{"a enter -1"}));
    InputInjector::scroll({0, 1});
    step();
    EXPECT_EQ(take(), (Lines{"a scroll -1"}));
    InputInjector::pointerDown(pointer_id::kMouseLeft, screen({0, 0, 0}));
    step();
    InputInjector::pointerUp(pointer_id::kMouseLeft);
    step();
    EXPECT_EQ(take(), (Lines{"a down -1", "a up -1", "a click -1"}));  // the mouse stays over it
    InputInjector::mouseMove(screen({3, 3, 0}));
    step();
    EXPECT_EQ(take(), (Lines{"a exit -1"}));
}

TEST_F(EventSystemTest, DisabledCollidersMaskedLayersAndOffCamerasTakeNothing) {
    GameObject* off = box("off", {0, 0, 0});
    off->getComponent<BoxCollider2D>()->setEnabled(false);
    GameObject* masked = box("masked", {2, 0, 0});
    masked->setLayer(3);
    // Layer 3 is bit 1 << 3 = 8, so ~8 lets every layer through except that one.
    raycaster->setEventMask(~8);
    InputInjector::pointerDown(0, screen({0, 0, 0}));
    InputInjector::pointerDown(1, screen({2, 0, 0}));
    step();
    EXPECT_TRUE(take().empty());
    // Both fingers are lifted first, so that finger 0 can make a new press in the second half.
    InputInjector::pointerUp(0);
    InputInjector::pointerUp(1);
    step();

    // With the collider back on, the disabled camera is the only reason left for the silence.
    off->getComponent<BoxCollider2D>()->setEnabled(true);
    camera->setEnabled(false);
    InputInjector::pointerDown(0, screen({0, 0, 0}));
    step();
    EXPECT_TRUE(take().empty());
}

TEST_F(EventSystemTest, ADestroyedPressTargetHearsNoRelease) {
    GameObject* doomed = box("doomed", {0, 0, 0});
    InputInjector::pointerDown(0, screen({0, 0, 0}));
    step();
    take();
    // The press is still held when its target goes. Neither the release, a click nor an exit may
    // be delivered to it.
    destroy(doomed);
    InputInjector::pointerUp(0);
    step();
    step();
    EXPECT_TRUE(take().empty());
}

TEST_F(EventSystemTest, QuickSecondTapCountsAsADoubleClick) {
    GameObject* target = box("target", {0, 0, 0});
    // One tap takes 0.1 seconds, so clicks of two taps in a row are 0.1 seconds apart.
    auto tap = [&] {
        InputInjector::pointerDown(0, screen({0, 0, 0}));
        step(0.05f);
        InputInjector::pointerUp(0);
        step(0.05f);
    };
    // Asking for the key before any click creates an empty entry; later clicks assign into it, so
    // this reference shows the latest one.
    auto& click = target->getComponent<Listener>()->seen["click"];
    tap();
    tap();
    EXPECT_EQ(click.clickCount, 2);
    // The next click comes 0.6 seconds after the last, too late to continue the count, which
    // starts again at 1.
    step(0.5f);
    tap();
    EXPECT_EQ(click.clickCount, 1);
}

}  // namespace
