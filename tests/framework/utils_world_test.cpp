/*
 * Checks how world-space and overlay canvases are picked or created, and how cameras are sized and
 * placed so that a box fills a given area. The canvas tests hand a scene to boot(), which
 * registers the start hooks before the engine starts, and then read which root, canvas and camera
 * were chosen. The camera tests skip that step: they build rects and a camera by hand, run a fit
 * and compare orthographic size, field of view and position with values worked out from the aspect
 * ratio.
 */
#include <gtest/gtest.h>

#include "Korbit/Runtime/Core/StartHooks.h"
#include "Korbit/Runtime/Utilities/Camera/CameraOrthographicFitRectTransform.h"
#include "Korbit/Runtime/Utilities/Camera/CameraPerspectiveFitView.h"
#include "Korbit/Runtime/Utilities/UI/UtilsGUI.h"
#include "Korbit/Runtime/Utilities/World/WorldCanvas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "support/engine_fixture.h"

using engine::GameObject;

namespace {
engine::Canvas* makeCanvas(const char* name, engine::RenderMode mode) {
    auto* go = GameObject::create(name);
    go->addComponent<engine::RectTransform>();
    auto* c = go->addComponent<engine::Canvas>();
    c->setRenderMode(mode);
    return c;
}
}  // namespace

class UtilsWorldTest : public testing_support::EngineTest {
protected:
    void boot(engine::SceneBuilder scene) {
        engine().scenes().add("S", std::move(scene));
        // The hooks must be in place before boot(): one test reads Root() right after it and
        // expects the scene's world canvas to be found.
        Korbit::RegisterStartHooks(engine());
        engine().boot();
    }
};

TEST_F(UtilsWorldTest, PushWithoutAWorldCanvasMakesOneCanvasWorldAndReusesIt) {
    boot([] { makeCanvas("Overlay", engine::RenderMode::ScreenSpaceOverlay); });
    EXPECT_EQ(Korbit::WorldCanvasManager::Root(), nullptr);
    auto* a = GameObject::create("a");
    a->transform()->setLocalPosition({5, 6, 0});
    Korbit::WorldCanvasUtility::Push(a->transform());
    engine::Transform* root = Korbit::WorldCanvasManager::Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject()->name(), "CanvasWorld");
    EXPECT_EQ(root->gameObject()->getComponent<engine::Canvas>()->renderMode(), engine::RenderMode::WorldSpace);
    EXPECT_NE(root->gameObject()->getComponent<engine::CanvasScaler>(), nullptr);
    EXPECT_NE(root->gameObject()->getComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(root->localScale(), (engine::Vec3{0.01f, 0.01f, 0.01f}));
    EXPECT_EQ(static_cast<engine::RectTransform*>(root)->sizeDelta(), (engine::Vec2{720, 1280}));
    EXPECT_EQ(a->transform()->parent(), root);
    // The local position is what survives the new parent: under the root's scale of 0.01, local 5
    // is now a world offset of 0.05.
    EXPECT_EQ(a->transform()->localPosition(), (engine::Vec3{5, 6, 0}));

    auto* b = GameObject::create("b");
    Korbit::WorldCanvasUtility::Push(b->transform());
    EXPECT_EQ(Korbit::WorldCanvasManager::Root(), root);
    EXPECT_EQ(b->transform()->getSiblingIndex(), 1);
    int made = 0;
    for (auto* c : engine::findObjectsOfType<engine::Canvas>()) made += c->gameObject()->name() == "CanvasWorld";
    EXPECT_EQ(made, 1);
}

TEST_F(UtilsWorldTest, LandscapeScreensGetALandscapeWorldCanvas) {
    boot([] {});
    // The size is chosen when the canvas is created, so the orientation has to be set before
    // CheckCanvas. The empty scene leaves no canvas to reuse.
    engine::Screen::setOrientation(engine::ScreenOrientation::LandscapeRight);
    Korbit::WorldCanvasUtility::CheckCanvas();
    auto* rect = static_cast<engine::RectTransform*>(Korbit::WorldCanvasManager::Root());
    EXPECT_EQ(rect->sizeDelta(), (engine::Vec2{1280, 720}));
}

TEST_F(UtilsWorldTest, StartUpFindsTheWorldCanvasAndARootSetterTakesOver) {
    boot([] {
        makeCanvas("Overlay", engine::RenderMode::ScreenSpaceOverlay);
        makeCanvas("World", engine::RenderMode::WorldSpace);
    });
    EXPECT_EQ(Korbit::WorldCanvasManager::Root()->gameObject()->name(), "World");
    auto* setter = GameObject::create("Setter");
    setter->addComponent<Korbit::WorldCanvasRootSetter>();
    EXPECT_EQ(Korbit::WorldCanvasManager::Root(), setter->transform());
}

TEST_F(UtilsWorldTest, GuiDefaultsAreTheLastOverlayCanvasAndTheMainCamera) {
    // The world canvas sits between the two overlays, and an untagged camera comes before the
    // tagged one, so taking whichever comes first would fail both checks.
    boot([] {
        makeCanvas("First", engine::RenderMode::ScreenSpaceOverlay);
        makeCanvas("World", engine::RenderMode::WorldSpace);
        makeCanvas("Second", engine::RenderMode::ScreenSpaceOverlay);
        GameObject::create("Other")->addComponent<engine::Camera>();
        auto* main = GameObject::create("Main");
        main->setTag("MainCamera");
        main->addComponent<engine::Camera>();
    });
    ASSERT_NE(Korbit::UtilsGUI::Canvas(), nullptr);
    EXPECT_EQ(Korbit::UtilsGUI::Canvas()->gameObject()->name(), "Second");
    EXPECT_EQ(Korbit::UtilsGUI::Camera()->gameObject()->name(), "Main");

    auto* rect = GameObject::create("r")->addComponent<engine::RectTransform>();
    rect->setParent(Korbit::UtilsGUI::Canvas(), false);
    rect->setAnchoredPosition({100, 50});
    engine::Vec2 anchored = Korbit::UtilsGUI::RectTransformToAnchoredPoint(*rect);
    EXPECT_NEAR(anchored.x, 100, 1e-3);
    EXPECT_NEAR(anchored.y, 50, 1e-3);
}

TEST_F(UtilsWorldTest, WithoutAnOverlayTheFirstCanvasIsTaken) {
    boot([] {
        makeCanvas("W1", engine::RenderMode::WorldSpace);
        makeCanvas("W2", engine::RenderMode::WorldSpace);
    });
    EXPECT_EQ(Korbit::UtilsGUI::Canvas()->gameObject()->name(), "W1");
}

class CameraFitTest : public testing_support::EngineTest {
protected:
    engine::RectTransform* rect(engine::Vec2 size, engine::Vec2 centre) {
        auto* r = GameObject::create("rect")->addComponent<engine::RectTransform>();
        r->setSizeDelta(size);
        r->transform()->setPosition(centre);
        return r;
    }
    engine::Camera* camera() {
        auto* go = GameObject::create("cam");
        go->transform()->setPosition({0, 0, -10});
        auto* c = go->addComponent<engine::Camera>();
        c->setAspect(0.5f);
        return c;
    }
};

TEST_F(CameraFitTest, TheBoxLandsInTheTargetPartOfTheScreen) {
    auto* fit = GameObject::create("fit")->addComponent<Korbit::CameraOrthographicFitRectTransform>();
    auto* cam = camera();
    fit->Fit(*cam, *rect({1000, 2000}, {0, 0}), *rect({1000, 1000}, {0, -500}), engine::Bounds({3, 4, 0}, {10, 6, 0}),
             {0.5f, 0.5f});
    // The box is 10 wide and fills the full width, so the view is 10 wide and 20 high, and the
    // orthographic size, half the height, is 10. The target's centre lies 500 of 2000 below the
    // screen's centre, a quarter of 20, so the camera stands 5 above the box centre: 4 + 5 = 9.
    EXPECT_NEAR(cam->orthographicSize(), 10, 1e-4);
    EXPECT_NEAR(cam->transform()->position().x, 3, 1e-4);
    EXPECT_NEAR(cam->transform()->position().y, 9, 1e-4);
    EXPECT_EQ(cam->transform()->position().z, -10);
}

TEST_F(CameraFitTest, TheFitPivotUsesEachAxisOwnRatio) {
    auto* fit = GameObject::create("fit")->addComponent<Korbit::CameraOrthographicFitRectTransform>();
    auto* cam = camera();
    fit->Fit(*cam, *rect({1000, 2000}, {0, 0}), *rect({500, 2000}, {-250, 0}), engine::Bounds({0, 0, 0}, {10, 6, 0}),
             {0, 0});
    // The target is half the screen's width, so the view is 20 wide and 40 high: size 20. The
    // target's centre is a quarter of the width to the left, which puts the camera at x = 5. A
    // pivot y of 0 aligns the lower edges: the box ends at -3, so the camera is at -3 + 20 = 17.
    EXPECT_NEAR(cam->orthographicSize(), 20, 1e-4);
    EXPECT_NEAR(cam->transform()->position().x, 5, 1e-4) << "the box fills the target's width: no shift";
    EXPECT_NEAR(cam->transform()->position().y, 17, 1e-4) << "bottom of the box on the bottom of the target";
}

TEST_F(CameraFitTest, ATallBoxRaisesTheSize) {
    auto* fit = GameObject::create("fit")->addComponent<Korbit::CameraOrthographicFitRectTransform>();
    auto* cam = camera();
    fit->Fit(*cam, *rect({1000, 2000}, {0, 0}), *rect({1000, 2000}, {0, 0}), engine::Bounds({0, 0, 0}, {2, 30, 0}),
             {0.5f, 0.5f});
    // Height decides here: 30 / 2 = 15, while the width of 2 would need a size of just 2.
    EXPECT_NEAR(cam->orthographicSize(), 15, 1e-4);
}

TEST_F(CameraFitTest, TheAnimatedFitMovesFromWhereTheCameraWas) {
    auto* fit = GameObject::create("fit")->addComponent<Korbit::CameraOrthographicFitRectTransform>();
    auto* cam = camera();
    cam->setOrthographicSize(4);
    fit->Fit(*cam, *rect({1000, 2000}, {0, 0}), *rect({1000, 1000}, {0, -500}), engine::Bounds({3, 4, 0}, {10, 6, 0}),
             {0.5f, 0.5f}, 1.0f, engine::Ease::Linear);
    step(0.01f);
    // Size runs linearly from 4 to 10 in one second: 4 + 6 * 0.01 = 4.06, and about 7 halfway. y
    // goes from 0 to 9 over the same second.
    EXPECT_NEAR(cam->orthographicSize(), 4.06f, 0.05f);
    seconds(0.5f, 0.01f);
    EXPECT_NEAR(cam->orthographicSize(), 7, 0.1f);
    EXPECT_NEAR(cam->transform()->position().y, 4.5f, 0.1f);
    seconds(0.6f, 0.01f);
    EXPECT_NEAR(cam->orthographicSize(), 10, 1e-4);
    EXPECT_NEAR(cam->transform()->position().x, 3, 1e-4);
}

TEST_F(CameraFitTest, PerspectiveFitAtCreationAndAnimated) {
    auto* go = GameObject::create("view");
    // The object stays inactive until the fields are set, because the component fits on activation
    // and would otherwise use its defaults.
    go->setActive(false);
    auto* cam = go->addComponent<engine::Camera>();
    cam->setOrthographic(false);
    cam->setAspect(2);
    auto* view = go->addComponent<Korbit::CameraPerspectiveFitView>();
    view->_viewSize = {1, 10};
    view->_distance = 5;
    go->setActive(true);
    // Half the height over the distance is 5 / 5, and 2 * atan(1) is 90 degrees. The width of 1
    // needs a height of just 0.5 at aspect 2, so it does not count.
    EXPECT_NEAR(cam->fieldOfView(), 90, 1e-3);

    bool started = false, completed = false;
    // Here the width rules: 20 / 2 gives a height of 10, more than the 4 asked for, so the angle
    // is 90 again.
    view->FitView({20, 4}, 5, 0.5f, engine::Ease::Linear, [&] { started = true; }, [&] { completed = true; });
    seconds(0.6f, 0.01f);
    EXPECT_TRUE(started);
    EXPECT_TRUE(completed);
    EXPECT_NEAR(cam->fieldOfView(), 90, 1e-3);
    view->FitView({10, 10}, 5, 0.5f, engine::Ease::Linear);
    seconds(0.6f, 0.01f);
    EXPECT_NEAR(cam->fieldOfView(), 90, 1e-3);
    view->_viewSize = {2, 2};
    view->_distance = 1;
    view->FitView();
    EXPECT_NEAR(cam->fieldOfView(), 90, 1e-3);
}

TEST_F(CameraFitTest, PerspectiveFitWithoutACameraDoesNothing) {
    auto* view = GameObject::create("view")->addComponent<Korbit::CameraPerspectiveFitView>();
    view->_callMethod = Korbit::CameraPerspectiveFitView::CallMethod::None;
    view->FitView();
    // Without a camera the animated fit still returns a tween handle, an inactive one, so the
    // caller can query it.
    EXPECT_FALSE(view->FitView({1, 1}, 1, 1, engine::Ease::Linear).isActive());
}
