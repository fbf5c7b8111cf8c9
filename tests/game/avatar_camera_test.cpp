/*
 * Checks the camera components by driving them with made-up input and reading back the position,
 * orthographic size or field of view. The fixtures fix the screen at 1000 x 500, so the expected
 * numbers can be worked out by hand. CameraTest mostly calls the shared movement and zoom methods
 * directly; HomeCameraTest derives from it and lets the scene camera react to input frame by
 * frame. PinchAndZoomTest stands apart, with its own camera and limits. Input is injected first
 * and takes effect in the frame that step, frames or seconds then runs.
 */
#include <gtest/gtest.h>

#include "_Scripts/System/CameraUtilities.h"
#include "_Scripts/System/MainSceneCamera.h"
#include "_Scripts/System/PinchAndZoom.h"
#include "engine/core/app.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// A 1000 x 500 screen over an orthographic camera of size 5 at (0, 0, -10): 50 pixels per world
// unit, the view 20 x 10 units, and a 40 x 30 background centred on the origin.
class CameraTest : public testing_support::EngineTest {
protected:
    CameraTest() {
        Screen::setSize(1000, 500);
        auto* bg = GameObject::create("Background");
        background = bg->addComponent<SpriteRenderer>();
        background->setSprite(Sprite::create(nullptr, {0, 0, 40, 30}, {0.5f, 0.5f}, 1));
    }

    // Builds a tagged camera with the wanted component and links it to the background. The links
    // are set after addComponent, so they must be in place before a frame runs. The camera member
    // follows the camera made last, which is the one cameraPosition reads.
    template <class C = CameraUtilities>
    C* makeCamera(Vec3 position = {0, 0, -10}) {
        auto* go = GameObject::create("Main Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition(position);
        camera = go->addComponent<Camera>();
        camera->setOrthographicSize(5);
        C* c = go->addComponent<C>();
        c->cam = camera;
        c->backgroundRen = background;
        return c;
    }
    Vec3 cameraPosition() const { return camera->transform()->position(); }
    // Screen point of a world point while the camera is at the origin.
    static Vec2 screenAt(float x, float y) { return {500 + x * 50, 250 + y * 50}; }

    SpriteRenderer* background = nullptr;
    Camera* camera = nullptr;
};

// Size times aspect is half the visible width. At 0.45 and below it is 8.25 (0.25 x 33), and from
// 0.5 up it is 9 (0.5 x 18, 0.5625 x 16, 0.75 x 12), so narrower screens show slightly less width.
TEST_F(CameraTest, SizeByAspectGivesAFixedVisibleWidth) {
    struct Case {
        float aspect;
        float size;
    };
    const Case cases[] = {{0.45f, 8.25f / 0.45f}, {0.25f, 33}, {0.5f, 18}, {0.5625f, 16}, {0.75f, 12}};
    CameraUtilities* c = makeCamera();
    for (const Case& k : cases) {
        c->ChangeSizeByAspect(k.aspect);
        EXPECT_NEAR(camera->orthographicSize(), k.size, 1e-3f) << "aspect " << k.aspect;
    }
    c->ChangeSizeByAspect(0.45f);
    EXPECT_NEAR(camera->orthographicSize(), 18.33f, 0.01f);
}

// The increment is subtracted from the size, so a positive one zooms in, and the result is held
// between 1 and 15: 2 - 3 gives -1 and becomes 1, while 14 + 5 gives 19 and becomes 15.
TEST_F(CameraTest, ZoomStaysWithinItsLimits) {
    struct Case {
        float size;
        float increment;
        float expected;
    };
    const Case cases[] = {{2, 3, 1}, {14, -5, 15}, {5, 1, 4}, {5, -2, 7}, {5, 0, 5}};
    CameraUtilities* c = makeCamera();
    for (const Case& k : cases) {
        camera->setOrthographicSize(k.size);
        c->Zoom(k.increment);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), k.expected) << k.size << " by " << k.increment;
    }
}

// The camera starts outside the allowed area and at depth -3. Zooming also corrects the position,
// and that correction sets the depth back to -10.
TEST_F(CameraTest, ZoomingOutPullsTheViewBackInsideTheBackground) {
    CameraUtilities* c = makeCamera({9, 9, -3});
    c->Zoom(-2);  // size 7, half-width 14: x may reach 20 - 14 = 6 and y 15 - 7 = 8
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 7);
    EXPECT_FLOAT_EQ(cameraPosition().x, 6);
    EXPECT_FLOAT_EQ(cameraPosition().y, 8);
    EXPECT_FLOAT_EQ(cameraPosition().z, -10);
}

// The 8 x 6 background is smaller than the 20 x 10 view, so the limits cross: for x the lower one
// is 3 - 4 + 10 = 9 and the upper one 3 + 4 - 10 = -3. The view then goes to their middle, 3,
// which is the background's centre. Zoom(0) leaves the size alone but still applies the limits.
TEST_F(CameraTest, ABackgroundSmallerThanTheViewCentresTheView) {
    background->setSprite(Sprite::create(nullptr, {0, 0, 8, 6}, {0.5f, 0.5f}, 1));
    background->transform()->setPosition({3, -1, 0});
    CameraUtilities* c = makeCamera({0, 0, -10});
    c->Zoom(0);
    EXPECT_FLOAT_EQ(cameraPosition().x, 3);
    EXPECT_FLOAT_EQ(cameraPosition().y, -1);
}

TEST_F(CameraTest, EasingReachesTheTargetAndStops) {
    CameraUtilities* c = makeCamera();
    c->targetPosition = {4, -2, -10};
    c->isMoving = true;
    // Sets the frame time that the direct call below uses. The step itself does not move this
    // camera, as the single half-way move shows.
    step(0.1f);
    c->UpdateCameraPosition();
    EXPECT_NEAR(cameraPosition().x, 2, 1e-4f);  // half the way at 5 x 0.1
    EXPECT_NEAR(cameraPosition().y, -1, 1e-4f);
    // The remaining distance shrinks with each call and would not reach zero by that alone. The
    // exact comparison below shows that the camera is finally set onto the target, at which point
    // isMoving goes false.
    for (int i = 0; i < 20 && c->isMoving; ++i) c->UpdateCameraPosition();
    EXPECT_FALSE(c->isMoving);
    EXPECT_EQ(cameraPosition(), (Vec3{4, -2, -10}));
    // A new target by itself does nothing; isMoving has to be set again for the camera to leave.
    c->targetPosition = {0, 0, -10};
    c->UpdateCameraPosition();
    EXPECT_EQ(cameraPosition(), (Vec3{4, -2, -10}));
}

TEST_F(CameraTest, EdgeScrollMovesTowardAPointerNearTheEdgeAndStopsAtTheBackground) {
    CameraUtilities* c = makeCamera();
    // World x 9.5 is screen x 975, 25 pixels from the right edge, while y is in the middle. So the
    // camera moves along x alone.
    InputInjector::mouseMove(screenAt(9.5f, 0));
    step(0.1f);
    c->HandleCameraEdgeScroll(10, 5);
    EXPECT_NEAR(cameraPosition().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(cameraPosition().y, 0);
    EXPECT_FLOAT_EQ(cameraPosition().z, -10);

    InputInjector::mouseMove(screenAt(0, 0));
    step(0.1f);
    Vec3 before = cameraPosition();
    c->HandleCameraEdgeScroll(10, 5);
    EXPECT_EQ(cameraPosition(), before);

    InputInjector::mouseMove({0, 0});  // bottom-left corner
    step(0.1f);
    // A hundred calls are more than enough to reach the limits: -20 + 10 = -10 across and -15 + 5
    // = -10 down. Further calls must not push past them.
    for (int i = 0; i < 100; ++i) c->HandleCameraEdgeScroll(10, 5);
    EXPECT_FLOAT_EQ(cameraPosition().x, -10);
    EXPECT_FLOAT_EQ(cameraPosition().y, -10);
}

// The home camera in a running scene.
class HomeCameraTest : public CameraTest {
protected:
    // The base constructor has already made the background, so makeCamera can link to it here.
    HomeCameraTest() { home = makeCamera<MainSceneCamera>(); }
    MainSceneCamera* home = nullptr;
};

// Destroying the newer camera leaves no instance, even though the first one still lives.
TEST_F(HomeCameraTest, IsTheInstanceWhileItLives) {
    EXPECT_EQ(MainSceneCamera::instance(), home);
    auto* second = GameObject::create("Second")->addComponent<MainSceneCamera>();
    EXPECT_EQ(MainSceneCamera::instance(), second);
    destroy(second->gameObject());
    step();
    EXPECT_EQ(MainSceneCamera::instance(), nullptr);
}

TEST_F(HomeCameraTest, AShortHoldDoesNotPanAndALongerOneDoes) {
    InputInjector::pointerDown(pointer_id::kMouseLeft, screenAt(0, 0));
    step();
    // The finger moves 2 units left, so the camera has to go 2 units right to keep the grabbed
    // point under it. The move is eased, which is why 120 frames pass before the check and why it
    // has a tolerance.
    InputInjector::pointerMove(pointer_id::kMouseLeft, screenAt(-2, 0));
    frames(6);  // 7 frames held: 0.117 s
    EXPECT_EQ(cameraPosition(), (Vec3{0, 0, -10}));
    frames(120);
    EXPECT_NEAR(cameraPosition().x, 2, 0.01f);  // the world point under the finger stays put
    EXPECT_NEAR(cameraPosition().y, 0, 1e-4f);

    InputInjector::pointerUp(pointer_id::kMouseLeft);
    step();
    EXPECT_FLOAT_EQ(home->holdTime, 0);
}

TEST_F(HomeCameraTest, APanNeverShowsBeyondTheBackground) {
    // The drag pulls by about 19.98 x 9.98 units. With the usual height of 30 the y limit would be
    // 10 and not be reached; a height of 20 lowers it to 5, so both axes hit their limits.
    background->setSprite(Sprite::create(nullptr, {0, 0, 40, 20}, {0.5f, 0.5f}, 1));
    InputInjector::pointerDown(pointer_id::kMouseLeft, {999, 499});
    step();
    InputInjector::pointerMove(pointer_id::kMouseLeft, {0, 0});
    frames(240);
    EXPECT_NEAR(cameraPosition().x, 10, 1e-3f);  // 20 - half-width 10
    EXPECT_NEAR(cameraPosition().y, 5, 1e-3f);   // 10 - half-height 5
    EXPECT_FLOAT_EQ(cameraPosition().z, -10);
}

// Even a hold of a full second, far longer than the one that starts a pan, must not move the
// camera while isDragging is set.
TEST_F(HomeCameraTest, DraggingACharacterBlocksPanning) {
    home->isDragging = true;
    InputInjector::pointerDown(pointer_id::kMouseLeft, screenAt(0, 0));
    step();
    InputInjector::pointerMove(pointer_id::kMouseLeft, screenAt(-3, 0));
    frames(60);
    EXPECT_EQ(cameraPosition(), (Vec3{0, 0, -10}));
}

TEST_F(HomeCameraTest, TheScrollWheelZooms) {
    InputInjector::scroll({0, 2});
    step();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3);
}

TEST_F(HomeCameraTest, SpreadingTwoFingersBy100PixelsZoomsInByOne) {
    InputInjector::pointerDown(0, {400, 250});
    InputInjector::pointerDown(1, {600, 250});
    // This frame gives both fingers a known starting distance of 200 pixels. The next one sees
    // 300, and the 100 pixels of difference take the size from 5 to 4. Changes are measured
    // between frames, so fingers at rest do not go on zooming.
    step();
    InputInjector::pointerMove(0, {350, 250});
    InputInjector::pointerMove(1, {650, 250});
    step();
    EXPECT_NEAR(camera->orthographicSize(), 4, 1e-4f);
    step();  // fingers still: no change
    EXPECT_NEAR(camera->orthographicSize(), 4, 1e-4f);
    EXPECT_EQ(cameraPosition(), (Vec3{0, 0, -10}));  // two fingers never pan
}

TEST_F(HomeCameraTest, FocusTutorial3MovesAndZoomsInAfterThreeSeconds) {
    auto* point = GameObject::create("Tut3");
    // The target's depth of 7 must be ignored, as the camera stays at -10. The checks then fall
    // just before the 3-second wait ends, during the move and after it.
    point->transform()->setPosition({5, 3, 7});
    home->tut3Pos = point->transform();
    home->FocusTutorial3();
    seconds(2.9f);
    EXPECT_EQ(cameraPosition(), (Vec3{0, 0, -10}));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);
    seconds(1.0f);
    EXPECT_GT(cameraPosition().x, 0);
    EXPECT_FLOAT_EQ(cameraPosition().z, -10) << "the camera keeps its depth all the way";
    EXPECT_LT(camera->orthographicSize(), 5);
    seconds(1.5f);
    EXPECT_EQ(cameraPosition(), (Vec3{5, 3, -10}));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), home->zoomOutMin);
}

TEST_F(HomeCameraTest, IsPointerOverUIObjectSeesUIElements) {
    InputInjector::mouseMove({500, 250});
    step();
    EXPECT_FALSE(home->IsPointerOverUIObject());
    Canvas* canvas = ui::createCanvas("canvas");
    RectTransform* panel = ui::createUIObject("panel", canvas->transform());
    panel->setSizeDelta({200, 200});
    panel->gameObject()->addComponent<Image>();
    step();
    EXPECT_TRUE(home->IsPointerOverUIObject());
}

// The stand-alone zoom on a camera of its own.
class PinchAndZoomTest : public testing_support::EngineTest {
protected:
    // The field of view and the size both start at 10, inside the limits, so nothing is corrected
    // before a test changes them. The cam field is left alone here, and the first test checks that
    // the component finds the camera by itself.
    PinchAndZoomTest() {
        Screen::setSize(1000, 500);
        auto* go = GameObject::create("Zoom Camera");
        camera = go->addComponent<Camera>();
        camera->setFieldOfView(10);
        camera->setOrthographicSize(10);
        zoom = go->addComponent<PinchAndZoom>();
    }
    Camera* camera = nullptr;
    PinchAndZoom* zoom = nullptr;
};

// Scrolling adds to the field of view, so scrolling up widens the view, the opposite of the home
// camera: 10 + 3 = 13, then 23 is held at 15, and -5 is raised to 8.
TEST_F(PinchAndZoomTest, TheWheelChangesTheFieldOfViewWithinItsBounds) {
    InputInjector::setTouchSupported(false);
    step();
    EXPECT_EQ(zoom->cam.get(), camera);
    InputInjector::scroll({0, 3});
    step();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 13);
    InputInjector::scroll({0, 10});
    step();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 15);
    InputInjector::scroll({0, -20});
    step();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 8);
}

// Touch support selects pinching as the input. The fingers go from 200 to 220 pixels apart, so the
// angle drops by 2, from 10 to 8.
TEST_F(PinchAndZoomTest, PinchingChangesTheFieldOfViewWithTouchSupport) {
    InputInjector::setTouchSupported(true);
    InputInjector::pointerDown(0, {400, 250});
    InputInjector::pointerDown(1, {600, 250});
    step();
    InputInjector::pointerMove(0, {390, 250});
    InputInjector::pointerMove(1, {610, 250});  // 20 pixels apart: -20 x 0.1
    step();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 8);
}

TEST_F(PinchAndZoomTest, AnOrthographicSizeOutsideTheBoundsIsForcedToTheLiteralSizes) {
    InputInjector::setTouchSupported(false);
    struct Case {
        float size;
        float expected;
    };
    const Case cases[] = {{2, 8}, {7.9f, 8}, {8, 8}, {12, 12}, {15, 15}, {15.5f, 15}, {40, 15}};
    for (const Case& k : cases) {
        camera->setOrthographicSize(k.size);
        step();
        EXPECT_FLOAT_EQ(camera->orthographicSize(), k.expected) << k.size;
    }
    // With the lower bound at 10, a size of 9 counts as too small but is set to 8, not 10. The
    // bound decides when a size is corrected, and a fixed number decides what it becomes.
    zoom->ZoomMinBound = 10;
    camera->setOrthographicSize(9);
    step();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 8);
}

}  // namespace
