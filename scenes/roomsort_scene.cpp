/*
 * Puts the puzzle scene together in code. Two build functions, registered as templates, describe a
 * cell and a piece; the scene builder then creates the camera, the canvas, the level and the touch
 * objects and ties them together through their fields. The templates have to be registered before
 * the scene is built, because the builder looks them up by name, and a piece looks up the cell
 * template in turn. The floors, walls, grid lines and doors share one square sprite and differ by
 * scale, tint and sorting order.
 */
#include "scenes/roomsort_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockCell.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockSizeFitter.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockSortingOrder.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Camera/CameraFitRectTransform.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Camera/CameraManager.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Camera/UICanvasFitCamera.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Door/Door.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelBlock.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelGrid.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelMatch.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelSimulation.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Touch/TouchManager.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Touch/UITouchDetector.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UILevelStageComplete.h"
#include "engine/core/core.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui.h"
#include "scenes/kit/kit.h"
#include "scenes/curtain_template.h"
#include "scenes/kit/palette.h"
#include "scenes/mode_scene.h"
#include "scenes/roomsort_hud.h"
#include "scenes/roomsort_settings.h"

namespace scenes {
namespace {

using namespace Game::RoomSort;

// One cell is drawn 1.1 units wide, the settings' cell size.
constexpr float kCell = 1.1f;
// 0.55, the distance from a cell's centre to the edge on which its walls and grid lines are
// centred.
constexpr float kHalf = kCell / 2;
constexpr engine::Color kFloor{0.96f, 0.93f, 0.86f, 1};
constexpr engine::Color kWall{0.36f, 0.3f, 0.27f, 1};
constexpr engine::Color kGridLine{0.8f, 0.76f, 0.7f, 1};
constexpr engine::Color kDoor{0.55f, 0.38f, 0.22f, 1};
constexpr engine::Color kMask{0.96f, 0.93f, 0.86f, 1};

// A white square one unit wide: every shape of the puzzle is this sprite scaled and tinted.
engine::SpritePtr Square() {
    // Made on the first call and shared from then on, so a board full of shapes needs one texture.
    static const engine::SpritePtr sprite = [] {
        auto texture = std::make_shared<engine::Texture>("RoomSortSquare", 4, 4);
        // 4 by 4 pixels of 4 bytes each, all 255: opaque white, which leaves a renderer's tint
        // unchanged.
        texture->setPixels(std::vector<std::uint8_t>(4 * 4 * 4, 255));
        // 4 pixels at 4 pixels per unit make one unit, so a shape's scale is also its size. The
        // centred pivot makes a shape grow evenly around its position.
        return engine::Sprite::create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
    }();
    return sprite;
}

engine::GameObject* Shape(engine::Transform* parent, const std::string& name, engine::Vec3 at, engine::Vec2 size,
                          engine::Color color, int order) {
    engine::GameObject* go = engine::GameObject::create(name);
    go->transform()->setParent(parent, false);
    go->transform()->setLocalPosition(at);
    go->transform()->setLocalScale({size.x, size.y, 1});
    auto* sprite = go->addComponent<engine::SpriteRenderer>();
    sprite->setSprite(Square());
    sprite->setColor(color);
    sprite->setSortingOrder(order);
    return go;
}

// A door across the wall of one side: outside doors sit on the wall, inside doors just within it.
engine::Handle<Door> MakeDoor(engine::Transform* parent, const std::string& name, engine::Vec3 at, bool across) {
    // `across` is for the upper and lower walls, where the door lies flat; on the left and right
    // walls the same door stands upright.
    const engine::Vec2 size = across ? engine::Vec2{0.44f, 0.12f} : engine::Vec2{0.12f, 0.44f};
    engine::GameObject* go = Shape(parent, name, at, size, kDoor, 4);
    auto* door = go->addComponent<Door>();
    door->_sprColor = go->getComponent<engine::SpriteRenderer>();
    // The mask is a child of the door, so the two scales multiply: on a flat door it covers 0.7 *
    // 0.44 = 0.308 by 0.5 * 0.12 = 0.06 units. It has the floor's colour and draws one order above
    // the door, so it shows as an opening in it.
    engine::GameObject* mask = Shape(go->transform(), "Mask", {0, 0, 0}, {0.7f, 0.5f}, kMask, 5);
    door->_goMask = mask;
    // Doors start inactive: a fresh cell shows none of its eight until one is switched on.
    go->setActive(false);
    return door;
}

// The cell component sits on the object itself and everything visible hangs under Root, so the
// drawing can be moved or hidden without touching the component. All four walls and all four grid
// lines are left active here.
void BuildCell(engine::GameObject& go) {
    auto* cell = go.addComponent<BlockCell>();
    engine::GameObject* root = engine::GameObject::create("Root");
    root->transform()->setParent(go.transform(), false);
    cell->_root = root;
    engine::Transform* r = root->transform();
    engine::GameObject* floor = Shape(r, "Floor", {0, 0, 0}, {kCell, kCell}, kFloor, 0);
    cell->_floorRenderer = floor->getComponent<engine::SpriteRenderer>();
    cell->_defaultColor = engine::Color{1, 1, 1, 1};
    // Lines are centred on the edge, so half of each lies outside the cell, and cells set 1.1
    // apart lay their shared lines on top of each other. A wall on the same edge is thicker and
    // one order higher, so it hides the line.
    cell->_goGridUp = Shape(r, "GridUp", {0, kHalf, 0}, {kCell, 0.03f}, kGridLine, 1);
    cell->_goGridDown = Shape(r, "GridDown", {0, -kHalf, 0}, {kCell, 0.03f}, kGridLine, 1);
    cell->_goGridLeft = Shape(r, "GridLeft", {-kHalf, 0, 0}, {0.03f, kCell}, kGridLine, 1);
    cell->_goGridRight = Shape(r, "GridRight", {kHalf, 0, 0}, {0.03f, kCell}, kGridLine, 1);
    cell->_goWallUp = Shape(r, "WallUp", {0, kHalf, 0}, {kCell, 0.1f}, kWall, 2);
    cell->_goWallDown = Shape(r, "WallDown", {0, -kHalf, 0}, {kCell, 0.1f}, kWall, 2);
    cell->_goWallLeft = Shape(r, "WallLeft", {-kHalf, 0, 0}, {0.1f, kCell}, kWall, 2);
    cell->_goWallRight = Shape(r, "WallRight", {kHalf, 0, 0}, {0.1f, kCell}, kWall, 2);
    // 0.55 - 0.12 = 0.43. An inside door is 0.12 thick and spans 0.37 to 0.49, while the outside
    // door spans 0.49 to 0.61, so the two meet without overlapping. The wall's inner face is at
    // 0.50, just clear of the inside door.
    constexpr float in = kHalf - 0.12f;
    cell->_doorOutsideUp = MakeDoor(r, "DoorOutsideUp", {0, kHalf, 0}, true);
    cell->_doorInsideUp = MakeDoor(r, "DoorInsideUp", {0, in, 0}, true);
    cell->_doorOutsideDown = MakeDoor(r, "DoorOutsideDown", {0, -kHalf, 0}, true);
    cell->_doorInsideDown = MakeDoor(r, "DoorInsideDown", {0, -in, 0}, true);
    cell->_doorOutsideLeft = MakeDoor(r, "DoorOutsideLeft", {-kHalf, 0, 0}, false);
    cell->_doorInsideLeft = MakeDoor(r, "DoorInsideLeft", {-in, 0, 0}, false);
    cell->_doorOutsideRight = MakeDoor(r, "DoorOutsideRight", {kHalf, 0, 0}, false);
    cell->_doorInsideRight = MakeDoor(r, "DoorInsideRight", {in, 0, 0}, false);
}

// The collider, the label and the components are set up here, but no cells are: the piece only
// gets the template to make them from. Root and the label are siblings, so moving or scaling Root
// leaves the label alone.
void BuildBlock(engine::GameObject& go) {
    // The touch manager's layer mask is made from this same layer; on another layer a piece could
    // not be picked up.
    go.setLayer(kRoomSortBlockLayerIndex);
    auto* block = go.addComponent<Block>();
    auto* box = go.addComponent<engine::BoxCollider2D>();
    auto* fitter = go.addComponent<Game::BlockSizeFitter>();
    fitter->_box = box;
    auto* order = go.addComponent<Game::BlockSortingOrder>();
    engine::GameObject* root = engine::GameObject::create("Root");
    root->transform()->setParent(go.transform(), false);
    block->_root = root->transform();
    // Looked up whenever this function runs, so the cell template must be registered by then.
    block->_cellPrefab = engine::Template::find(std::string(kRoomSortCellTemplate));

    // The label: a world canvas of its own so a lifted piece can raise it with its sprites.
    engine::RectTransform* label = engine::ui::createUIObject("Label", go.transform());
    // 300 by 200 canvas units at a scale of 0.01 cover 3 by 2 world units. The large rectangle
    // lets the text use ordinary UI font sizes.
    label->setSizeDelta({300, 200});
    label->setLocalScale({0.01f, 0.01f, 1});
    auto* canvas = label->gameObject()->addComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::WorldSpace);
    // Without the override the canvas's own order would not count if it were nested; 20 lies well
    // above the highest shape order, 5.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(20);
    engine::Text* text = kit::label(label, "", kit::text::small);
    block->_textTransform = label;
    block->_textName = text;
    order->_textName = text;
}

}  // namespace

void registerRoomSortTemplates() {
    engine::Template::add(std::make_shared<engine::Template>(std::string(kRoomSortCellTemplate), BuildCell));
    engine::Template::add(std::make_shared<engine::Template>(std::string(kRoomSortBlockTemplate), BuildBlock));
}

void buildRoomSortScene() {
    // Has to come before the getMask call further down, which finds the layer by this name.
    engine::LayerMask::setLayerName(kRoomSortBlockLayerIndex, std::string(kRoomSortBlockLayer));
    // As every mode scene: the data store (gems, owned props for the reel), the hub with the scene
    // loaders, and the curtain the claims go home behind.
    addModeSceneServices();
    addSceneCurtain(Zet::LoadingType::Puzzle);

    // The gameplay camera, framed by the level.
    engine::GameObject* cameraObject = engine::GameObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    // The shapes lie at z = 0, so the camera stands back from them to have them in view.
    cameraObject->transform()->setPosition({0, 0, -10});
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->setOrthographic(true);
    // Orthographic size is half the visible height, so the view starts 16 units tall.
    camera->setOrthographicSize(8);
    cameraObject->addComponent<CameraFitRectTransform>();
    auto* cameraManager = cameraObject->addComponent<CameraManager>();
    cameraManager->_camera = camera;

    // The screen canvas: the rectangle the level is framed into, the touch detector, the overlay.
    engine::RectTransform* canvasRect = kit::screen("Canvas");
    // The anchors leave free 4% at each side, 8% at the bottom and 14% at the top. On a canvas of
    // 1000 by 2000 the rectangle runs from 40 to 960 and from 160 to 1720.
    engine::RectTransform* start = kit::stretch(kit::fill(canvasRect, "RectStart"), {0.04f, 0.08f}, {0.96f, 0.86f});
    // The detector lies above the board and below every button.
    engine::RectTransform* detectorRect = kit::fill(canvasRect, "TouchDetector");
    // A fully clear image still gives UI raycasts something to hit, without hiding the board.
    kit::image(detectorRect, kit::palette::clear);
    auto* detector = detectorRect->gameObject()->addComponent<Game::UITouchDetector>();

    engine::RectTransform* overlayRect = kit::fill(canvasRect, "StageComplete");
    // The component and the canvas group sit on the outer object, which stays active; only Root is
    // switched off below. The component can therefore still run while nothing of the overlay
    // shows.
    auto* overlay = overlayRect->gameObject()->addComponent<UILevelStageComplete>();
    auto* group = overlayRect->gameObject()->addComponent<engine::CanvasGroup>();
    group->setAlpha(0);
    engine::RectTransform* overlayRoot = kit::fill(overlayRect, "Root");
    // The overlay lies over the touch detector, so its images must let touches through.
    kit::image(overlayRoot, {1, 1, 1, 0.35f})->setRaycastTarget(false);
    engine::RectTransform* tick = kit::rect(overlayRoot, "Tick", {260, 260});
    // Scaled to nothing, so the tick stays unseen, even with Root active, until its scale is
    // raised.
    tick->setLocalScale({0, 0, 0});
    kit::image(tick, kit::palette::accent)->setRaycastTarget(false);
    engine::GameObject* confetti = engine::GameObject::create("Confetti");
    confetti->transform()->setParent(overlayRoot, false);
    auto* particles = confetti->addComponent<engine::ParticleSystem>();
    // The confetti waits for a call to play it and then runs once.
    particles->setPlayOnAwake(false);
    particles->setLoop(false);
    overlay->_root = overlayRoot->gameObject();
    overlay->_canvasGroup = group;
    overlay->_goTick = tick->gameObject();
    overlay->_confetti = particles;
    overlayRoot->gameObject()->setActive(false);

    auto* follower = canvasRect->gameObject()->addComponent<Game::UICanvasFitCamera>();
    follower->_transformCamera = cameraObject->transform();

    // The level object: manager, board, tray, pre-layout and match.
    engine::GameObject* level = engine::GameObject::create("Level");
    auto* manager = level->addComponent<LevelManager>();
    auto* grid = level->addComponent<LevelGrid>();
    auto* tray = level->addComponent<LevelBlock>();
    auto* simulation = level->addComponent<LevelSimulation>();
    level->addComponent<LevelMatch>();
    // The components are linked only after all of them exist, since several point at one another.
    manager->_camera = camera;
    manager->_grid = grid;
    manager->_block = tray;
    manager->_simulation = simulation;
    grid->_gridCellPrefab = engine::Template::find(std::string(kRoomSortCellTemplate));
    tray->_blockPrefab = engine::Template::find(std::string(kRoomSortBlockTemplate));

    engine::GameObject* touch = engine::GameObject::create("TouchManager");
    auto* touchManager = touch->addComponent<TouchManager>();
    touchManager->_camera = camera;
    touchManager->_touchDetector = detector;
    touchManager->_grid = grid;
    touchManager->_targetLayer = engine::LayerMask::getMask(kRoomSortBlockLayer);
    // The touch manager already points at the grid; this is the link back, which had to wait for
    // the touch manager to be created.
    grid->_touchManager = touchManager;

    // The camera manager was added first of all, so its level, canvas and framing rectangle are
    // filled in here.
    cameraManager->_levelManager = manager;
    cameraManager->_rectCanvas = canvasRect;
    cameraManager->_rectStart = start;

    // Music, replay and the settings switches, drawn over the touch detector.
    buildRoomSortSettings(canvasRect);
    buildRoomSortHud(canvasRect, manager);
    // Children added later to a canvas lie over earlier ones, so the popup comes after the
    // settings and the HUD.
    buildRoomSortPopup(canvasRect);
}

}  // namespace scenes
