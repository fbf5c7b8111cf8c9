/*
 * Checks which objects lie under a screen point, in what order, and who receives a click there.
 * Points are pixels on a 1080 × 1920 screen, counted from the lower left corner. hitsAt() asks the
 * event system directly and lists the names topmost first, while click() injects a press and a
 * release and lets frames run so that handlers are called. The tests move from one canvas to
 * several, then to nested canvases, colliders and a canvas in the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/physics2d/collider2d.h"
#include "ui_fixture.h"

namespace {

using namespace ui_testing;

// Keeps the order of the hits, since the tests compare order as well as content.
std::vector<std::string> names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const RaycastResult& r : hits) out.push_back(r.object->name());
    return out;
}

class RaycastTest : public UiTest {
protected:
    std::vector<std::string> hitsAt(Vec2 p) { return names(EventSystem::current().raycastAll(p)); }
    // A step follows both the press and the release, so the event system sees them in separate
    // frames.
    void click(Vec2 p) {
        InputInjector::pointerDown(pointer_id::kMouseLeft, p);
        step();
        InputInjector::pointerUp(pointer_id::kMouseLeft, p);
        step();
    }
    // The middle of the screen, where boxes without an offset are placed.
    const Vec2 centre{540, 960};
};

TEST_F(RaycastTest, LaterInHierarchyIsOnTopAndFiltersApply) {
    Canvas* canvas = ui::createCanvas("canvas");
    RectTransform* panel = box("Panel", canvas->transform(), {600, 600});
    panel->gameObject()->addComponent<Image>();
    graphic("Back", panel, {200, 200});
    Image* front = graphic("Front", panel, {200, 200});
    Text* label = graphic<Text>("Label", front->transform(), {100, 50});
    EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"Label", "Front", "Back", "Panel"}));
    // 250 to the right is still inside the panel's half width of 300 but outside the 100 of the
    // inner graphics.
    EXPECT_EQ(hitsAt({540 + 250, 960}), (std::vector<std::string>{"Panel"}));

    label->setRaycastTarget(false);
    front->gameObject()->setActive(false);
    EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"Back", "Panel"}));

    auto* group = panel->gameObject()->addComponent<CanvasGroup>();
    // Set on the panel, the group takes the panel and everything below it out of the hits at once.
    group->setBlocksRaycasts(false);
    EXPECT_TRUE(hitsAt(centre).empty());
    group->setBlocksRaycasts(true);

    // A mask clips what lies outside it; a child reaching past it is not hit there.
    RectTransform* masked = box("Masked", canvas->transform(), {100, 100}, {-400, 500});
    masked->gameObject()->addComponent<Mask>();
    graphic("Wide", masked, {400, 100});
    // The mask is centred on (140, 1460) and spans x 90..190, while its child spans -60..340. So x
    // = 140 hits the child, and x = 290 lies on the child but outside the mask.
    EXPECT_EQ(hitsAt({140, 1460}), (std::vector<std::string>{"Wide"}));
    EXPECT_TRUE(hitsAt({290, 1460}).empty());
}

TEST_F(RaycastTest, CanvasesRankBySortOrderThenOverlayAboveCamera) {
    Camera* cam = mainCamera(9.6f);
    Canvas* world = ui::createCanvas("worldCanvas", RenderMode::ScreenSpaceCamera);
    world->setWorldCamera(cam);
    graphic("CameraItem", world->transform(), {200, 200});
    Canvas* overlay = ui::createCanvas("overlayCanvas");
    graphic("OverlayItem", overlay->transform(), {200, 200});
    // Both canvases have the same sorting order here, and the overlay wins the tie. Below, an
    // order of 5 lifts the camera canvas above it.
    EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"OverlayItem", "CameraItem"}));
    world->setSortingOrder(5);
    EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"CameraItem", "OverlayItem"}));
    // Without its raycaster a canvas gives no hits, although it stays active.
    world->gameObject()->getComponent<GraphicRaycaster>()->setEnabled(false);
    EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"OverlayItem"}));
}

TEST_F(RaycastTest, NestedCanvasObeysTheCanvasGroupsAboveIt) {
    Canvas* canvas = ui::createCanvas("canvas");
    RectTransform* panel = box("Panel", canvas->transform(), {600, 600});
    RectTransform* inner = box("Inner", panel, {400, 400});
    inner->gameObject()->addComponent<Canvas>();
    // The nested canvas gets a raycaster of its own, yet the group on the panel above must still
    // reach its items.
    inner->gameObject()->addComponent<GraphicRaycaster>();
    graphic("Item", inner, {200, 200});
    EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"Item"}));

    auto* group = panel->gameObject()->addComponent<CanvasGroup>();
    group->setBlocksRaycasts(false);
    EXPECT_TRUE(hitsAt(centre).empty());

    // A group on the nested canvas that ignores its parents has the last word.
    auto* own = inner->gameObject()->addComponent<CanvasGroup>();
    // This group keeps its default of blocking raycasts, so the item is hit again while the
    // panel's group still lets rays through.
    own->setIgnoreParentGroups(true);
    EXPECT_EQ(hitsAt(centre), (std::vector<std::string>{"Item"}));
}

TEST_F(RaycastTest, ButtonClicksGoToTheTopmostUIAboveColliders) {
    Camera* cam = mainCamera(9.6f);
    // Colliders take part in the event system's hits through this raycaster on the camera.
    cam->gameObject()->addComponent<Physics2DRaycaster>();
    auto* prop = GameObject::create("Prop");
    // At 100 pixels per unit (1920 pixels over 2 × 9.6 units) the box covers 400 pixels: x
    // 340..740, y 760..1160.
    prop->addComponent<BoxCollider2D>()->setSize({4, 4});
    struct Tap : Component, PointerClickHandler {
        int clicks = 0;
        void onPointerClick(PointerEventData&) override { ++clicks; }
    };
    auto* tap = prop->addComponent<Tap>();

    Canvas* canvas = ui::createCanvas("canvas");
    auto makeButton = [&](const std::string& name, Vec2 at) {
        Image* img = graphic(name, canvas->transform(), {200, 200}, at);
        return img->gameObject()->addComponent<Button>();
    };
    Button* under = makeButton("Under", {});
    // Under spans x 440..640 and Over 490..690, so x = 500 lies on both and x = 460 on Under
    // alone.
    Button* over = makeButton("Over", {50, 0});
    int underClicks = 0, overClicks = 0;
    under->onClick.add([&] { ++underClicks; });
    over->onClick.add([&] { ++overClicks; });

    click({500, 960});  // both buttons and the prop lie here
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(tap->clicks, 0);
    EXPECT_TRUE(EventSystem::current().isPointerOverUI());

    click({460, 960});  // only the lower button and the prop
    EXPECT_EQ(underClicks, 1);

    // A canvas group that is not interactable keeps the press but the button ignores it.
    canvas->gameObject()->addComponent<CanvasGroup>()->setInteractable(false);
    click({500, 960});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(tap->clicks, 0);

    // Off the UI the press reaches the collider.
    click({540, 960 + 150});
    EXPECT_EQ(tap->clicks, 1);
}

TEST_F(RaycastTest, ButtonsOfAWorldCanvasAreHitThroughTheCamera) {
    mainCamera(9.6f);
    Canvas* canvas = ui::createCanvas("world", RenderMode::WorldSpace);
    canvas->rectTransform()->setSizeDelta({1080, 1920});
    // Scaled by 0.01, the canvas is 10.8 × 19.2 units, exactly what the camera shows. One canvas
    // unit is therefore one pixel, and the button at 300 is centred on 540 + 300 = 840.
    canvas->rectTransform()->setLocalScale({0.01f, 0.01f, 0.01f});
    Button* b = graphic("Button", canvas->transform(), {100, 100}, {300, 0})->gameObject()->addComponent<Button>();
    int clicks = 0;
    b->onClick.add([&] { ++clicks; });
    EXPECT_EQ(names(EventSystem::current().raycastAll({840, 960})), (std::vector<std::string>{"Button"}));
    click({840, 960});
    EXPECT_EQ(clicks, 1);
    // The button covers x 790..890, so a click in the middle of the screen leaves the count at 1.
    click({540, 960});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
