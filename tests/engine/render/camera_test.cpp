/*
 * Checks the camera's conversions between world, screen and viewport points, then its aspect,
 * viewport rectangle, rays and the static lookups over cameras. The conversion table feeds one
 * parameterised test, which takes a row forwards, backwards and through viewport space, so a row
 * needs no separate data for the way back. The expected numbers rest on a 1080 x 1920 screen at
 * the start of a test; the one test that resizes it does so after checking that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "support/engine_fixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Screen;
using engine::Vec3;
using testing_support::EngineTest;

// The default tolerance suits pixels and world units. Viewport points run from 0 to 1 across the
// view, where 1e-3 would let through an error of about a pixel (1080 * 1e-3 = 1.08), so that check
// passes a tighter eps.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public EngineTest {
protected:
    Camera* makeCamera(bool orthographic, Vec3 position = {0, 0, -10}) {
        auto* go = GameObject::create("Camera");
        go->transform()->setPosition(position);
        auto* cam = go->addComponent<Camera>();
        cam->setOrthographic(orthographic);
        return cam;
    }
};

struct ConversionCase {
    const char* name;
    bool orthographic;
    Vec3 cameraPosition;
    float cameraZRotation;
    // "ortho quarter" traced: 1.40625 / 5.625 is 0.25 of the width right of centre, so x = 0.75 *
    // 1080 = 810; -2.5 / 10 is 0.25 of the height below it, so y = 0.25 * 1920 = 480; z = -4 -
    // (-10) = 6.
    Vec3 world;
    Vec3 screen;  // z: distance along the camera's forward axis
};

// Screen 1080 x 1920 (aspect 0.5625); orthographic size 5 shows 5.625 x 10 units; a 60 degree
// perspective camera shows 2 * d * tan(30) = 11.547 units of height at distance 10.
const ConversionCase kConversions[] = {
    {"ortho centre", true, {0, 0, -10}, 0, {0, 0, 0}, {540, 960, 10}},
    {"ortho top right", true, {0, 0, -10}, 0, {2.8125f, 5, 0}, {1080, 1920, 10}},
    {"ortho bottom left", true, {0, 0, -10}, 0, {-2.8125f, -5, 0}, {0, 0, 10}},
    {"ortho moved camera", true, {1, 2, -10}, 0, {1, 2, 5}, {540, 960, 15}},
    {"ortho quarter", true, {0, 0, -10}, 0, {1.40625f, -2.5f, -4}, {810, 480, 6}},
    {"ortho turned 90", true, {0, 0, -10}, 90, {0, 2.8125f, 0}, {1080, 960, 10}},
    {"persp centre", false, {0, 0, -10}, 0, {0, 0, 0}, {540, 960, 10}},
    {"persp top edge", false, {0, 0, -10}, 0, {0, 5.773503f, 0}, {540, 1920, 10}},
    {"persp right edge far", false, {0, 0, -10}, 0, {6.495191f, 0, 10}, {1080, 960, 20}},
    {"persp quarter near", false, {0, 0, -10}, 0, {0, -1.443376f, -5}, {540, 480, 5}},
};

// WithParamInterface adds GetParam without a second testing::Test base, which TestWithParam would
// bring in beside the engine fixture.
class CameraConversionTest : public CameraTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(CameraConversionTest, WorldToScreenAndBack) {
    const ConversionCase& c = GetParam();
    Camera* cam = makeCamera(c.orthographic, c.cameraPosition);
    cam->transform()->setEulerAngles({0, 0, c.cameraZRotation});
    expectNear(cam->worldToScreenPoint(c.world), c.screen);
    // The way back needs the z in screen: without a depth, a pixel stands for a whole line of
    // world points.
    expectNear(cam->screenToWorldPoint(c.screen), c.world);
    Vec3 viewport = cam->worldToViewportPoint(c.world);
    expectNear(cam->viewportToScreenPoint(viewport), c.screen);
    expectNear(cam->screenToViewportPoint(c.screen), viewport, 1e-5f);
    expectNear(cam->viewportToWorldPoint(viewport), c.world);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraConversionTest, ::testing::ValuesIn(kConversions),
                         [](const auto& info) {
                             // Googletest accepts only letters, digits and underscores here and
                             // wants unique names, so "ortho centre" becomes ortho_centre and a
                             // new row needs a name of its own.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
    Camera* cam = makeCamera(true);
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
    Screen::setSize(1920, 1080);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
    cam->setAspect(2);
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    // The screen is still 1920 x 1080, so the aspect must return to that ratio and not stay at 2.
    cam->resetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
}

TEST_F(CameraTest, ViewportRectLimitsTheScreenArea) {
    Camera* cam = makeCamera(true);
    cam->setRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(cam->pixelRect(), (engine::Rect{540, 0, 540, 1920}));
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 1920.0f);
    // The rectangle's offset counts: 540 + 0.5 * 540 = 810. The z passes through unchanged.
    expectNear(cam->viewportToScreenPoint({0.5f, 0.5f, 0}), {810, 960, 0});
    expectNear(cam->screenToViewportPoint({540, 0, 3}), {0, 0, 3});
    cam->setPixelRect({0, 0, 1080, 960});
    EXPECT_EQ(cam->rect(), (engine::Rect{0, 0, 1, 0.5f}));
}

TEST_F(CameraTest, OrthographicRaysRunAlongForwardFromTheNearPlane) {
    Camera* cam = makeCamera(true);
    engine::Ray ray = cam->screenPointToRay({1080, 1920, 0});
    // The near plane lies 0.3 in front of the camera, hence -10 + 0.3 = -9.7.
    expectNear(ray.origin, {2.8125f, 5, -9.7f});
    expectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, PerspectiveRaysLeaveTheCameraPosition) {
    Camera* cam = makeCamera(false);
    engine::Ray centre = cam->screenPointToRay({540, 960, 0});
    expectNear(centre.origin, {0, 0, -9.7f});
    expectNear(centre.direction, {0, 0, 1});
    engine::Ray top = cam->screenPointToRay({540, 1920, 0});
    // The ray meets the plane z = 0 at the top of the view.
    float t = (0 - top.origin.z) / top.direction.z;
    // The ray climbs at 30 degrees, so its direction is about (0, 0.5, 0.866) and t = 9.7 / 0.866
    // = 11.2. It starts at y = 0.3 * tan(30) = 0.173 and reaches 0.173 + 5.6 = 5.77.
    expectNear(top.getPoint(t), {0, 5.773503f, 0});
    // Checked apart because t is divided by direction.z, so the point above would come out right
    // for a direction of any length.
    EXPECT_NEAR(top.direction.length(), 1, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = makeCamera(true);
    Camera* first = makeCamera(true);
    first->gameObject()->setTag("MainCamera");
    Camera* second = makeCamera(true);
    second->gameObject()->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->setEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), second);
    engine::destroy(second->gameObject());
    // The destroyed camera must drop out of the lookup at once, before step() runs; first is
    // inactive by now and untagged does not qualify.
    EXPECT_EQ(Camera::main(), nullptr);
    step();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});
}

TEST_F(CameraTest, AllCamerasComeByDepth) {
    Camera* a = makeCamera(true);
    Camera* b = makeCamera(true);
    Camera* c = makeCamera(true);
    a->setDepth(1);
    b->setDepth(-1);
    // The creation order was a, b, c, so a list that ignored depth would fail; c keeps its default
    // depth.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, c, a}));
}

}  // namespace
