/*
 * Builds a room of the house: a floor and two walls made of cells, a trash panel and the buttons
 * to the neighbouring rooms. buildRoom keeps the root inactive while it creates these parts and
 * stores them in the Room component, and activates it at the very end. The surfaces come from
 * buildSurface, which also serves plans with another marker layer or without colliders. The order
 * of the children under each grid is part of the result and must be kept. Taps reach the game
 * through EventManager, which is looked up at the moment of the tap.
 */
#include "scenes/room_builder.h"

#include <memory>

#include "_Scripts/DecorGameplay/Place.h"
#include "_Scripts/DecorGameplay/PlaceSortingLayer.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/core.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/tilemap/grid.h"
#include "engine/tilemap/tilemap.h"
#include "engine/tilemap/tilemap_renderer.h"
#include "engine/ui/ui.h"
#include "scenes/home_layout.h"
#include "scenes/kit/kit.h"
#include "scenes/prop_templates.h"

namespace scenes {
namespace {

using engine::Vec3;
using engine::Vec3Int;
namespace palette = kit::palette;

// The number of names is repeated as the bound 4 in roomName and as the last index 3 in addPanel;
// a further room means changing all three.
constexpr const char* kRoomNames[] = {"Bedroom", "Bathroom", "Living Room", "Dining Room"};
// Canvas units per world unit on the rooms' world canvases.
constexpr float kCanvasScale = 0.01f;

engine::GameObject* child(engine::Transform* parent, const std::string& name, Vec3 at = {}) {
    auto* o = engine::GameObject::create(name);
    o->transform()->setParent(parent, false);
    o->transform()->setLocalPosition(at);
    return o;
}

const engine::SpritePtr& markerSprite() {
    static const auto sprite = engine::Sprite::create(nullptr, engine::Rect{0, 0, 80, 40});
    return sprite;
}

// At 100 pixels per unit this covers exactly one 1 x 0.5 cell, so the base map has no gaps. The
// name is set inside the initialiser, before anyone can use the sprite.
const engine::SpritePtr& baseSprite() {
    static const auto sprite = [] {
        auto s = engine::Sprite::create(nullptr, engine::Rect{0, 0, 100, 50});
        s->setName("room_base");
        return s;
    }();
    return sprite;
}

// Fills the whole area with one shared tile object. With a null tile the map stays empty and the
// column and row counts have no effect.
engine::Tilemap* addMap(engine::Transform* grid, const char* name, const engine::TilePtr& tile, int columns, int rows,
                        int order) {
    auto* o = child(grid, name);
    auto* map = o->addComponent<engine::Tilemap>();
    o->addComponent<engine::TilemapRenderer>()->setSortingOrder(order);
    if (tile)
        for (int x = 0; x < columns; ++x)
            for (int y = 0; y < rows; ++y) map->setTile({x, y, 0}, tile);
    return map;
}

// Markers at every cell centre, rows from the back (top) to the front, so orders rise forwards.
engine::GameObject* addMarkers(engine::Grid& grid, Zet::PlaceType type, Zet::WallSide side, int columns, int rows, int layer,
                               bool colliders) {
    auto* container = child(grid.transform(), "Markers");
    // The container is switched off before its cells are added and is returned that way. Whoever
    // builds the surface has to activate it, as buildRoom does.
    container->setActive(false);
    container->addComponent<PlaceSortingLayer>()->placeType = type;
    for (int y = rows - 1; y >= 0; --y)
        for (int x = 0; x < columns; ++x) {
            // The cell centre is given in the grid's space. It can serve as a position in the
            // container only because the container sits at the grid's origin.
            auto* marker = child(container->transform(), "Cell", grid.getCellCenterLocal({x, y, 0}));
            marker->setLayer(layer);
            auto* renderer = marker->addComponent<engine::SpriteRenderer>();
            renderer->setSprite(markerSprite());
            if (colliders) {
                auto* box = marker->addComponent<engine::BoxCollider2D>();
                // The box is smaller than the cell, which leaves gaps of 0.2 across and 0.1 up
                // between neighbours, so a point never falls into two markers.
                box->setSize({0.8f, 0.4f});
                box->setIsTrigger(true);
            }
            auto* place = marker->addComponent<Place>();
            place->placeType = type;
            place->side = side;
            place->defaultColor = {1, 1, 1, 0.25f};
            place->placedColor = {1, 0.3f, 0.3f, 0.6f};
            place->unPlaceColor = {0.3f, 1, 0.4f, 0.6f};
        }
    return container;
}

// Fixes the marker layer and the colliders for the house's rooms; callers with other needs go to
// buildSurface directly.
Surface addSurface(engine::Transform* room, const char* name, Vec3 corner, int columns, int rows, Zet::PlaceType type,
                   Zet::WallSide side, const engine::TilePtr& tile, int order) {
    return buildSurface(room, {name, corner, columns, rows, type, side, tile, order, kMarkerLayer, true});
}

// The position is in the room's world units, while the size is in canvas units scaled by 0.01: a
// panel of {1000, 120} is 10 x 1.2 units in the world.
engine::RectTransform* worldPanel(engine::Transform* room, const char* name, Vec3 at, engine::Vec2 size) {
    engine::Canvas* canvas = engine::ui::createCanvas(name, engine::RenderMode::WorldSpace);
    canvas->setSortingOrder(3000);
    engine::RectTransform* rect = canvas->rectTransform();
    rect->setParent(room, false);
    rect->setAnchoredPosition3D(at);
    rect->setLocalScale({kCanvasScale, kCanvasScale, 1});
    rect->setSizeDelta(size);
    return rect;
}

// The trash: tapping it counts as cleaning the room.
void addTrash(Room& room) {
    engine::RectTransform* panel = worldPanel(room.transform(), "Trash", {5.9f, 1, 0}, {160, 160});
    kit::image(panel, {0.55f, 0.42f, 0.3f, 1});
    kit::label(panel, "Trash", kit::text::small, palette::paper);
    engine::Button* button = kit::makeButton(*panel->gameObject());
    // The hub is looked up on each tap, so the room can be built before it exists. Without a hub
    // the tap does nothing.
    button->onClick.add(panel->gameObject(), [] {
        if (EventManager* hub = EventManager::instance()) hub->IncreaseProgress();
    });
    room.trash = panel->gameObject();
}

// Child 0 leads to the previous room, child 1 to the next one once it is open.
void addPanel(Room& room, int index) {
    engine::RectTransform* panel = worldPanel(room.transform(), "Panel", {0, -1.2f, 0}, {1000, 120});
    // Makes a click handler for a fixed target room. The "Open Room" preference is read on each
    // tap, so a newly opened room is reachable without rebuilding the panel. With the value 1,
    // room 1 can go back to 0, but its tap for 2 is ignored.
    auto go = [](int target) {
        return [target] {
            if (target < 0 || target > engine::Prefs::getInt("Open Room")) return;
            if (EventManager* hub = EventManager::instance()) hub->ChangeRoom(target);
        };
    };
    engine::Button* previous = kit::button(panel, "Previous", "<", {-400, 0});
    previous->onClick.add(panel->gameObject(), go(index - 1));
    engine::Button* next = kit::button(panel, "Next", ">", {400, 0});
    next->onClick.add(panel->gameObject(), go(index + 1));
    // At either end of the house the useless button is hidden, not left out, so the child indices
    // stay the same in all rooms.
    if (index == 0) previous->gameObject()->setActive(false);
    if (index == 3) next->gameObject()->setActive(false);
    room.canvas = panel->gameObject();
}

}  // namespace

Surface buildSurface(engine::Transform* room, const SurfacePlan& plan) {
    auto* holder = child(room, plan.name);
    auto* gridObject = child(holder->transform(), "Grid", plan.corner);
    auto* grid = gridObject->addComponent<engine::Grid>();
    grid->setCellSize({kCellWidth, kCellHeight, 0});
    Surface s{grid, nullptr, nullptr, nullptr};
    // Child 0 the markers, 1 the base map, 2 the tile map, 3 the temporary map (the cleaning level's order).
    s.markers = addMarkers(*grid, plan.type, plan.side, plan.columns, plan.rows, plan.markerLayer, plan.markerColliders);
    // Each surface gets its own base tile object, though they all show the same shared sprite.
    auto baseTile = std::make_shared<engine::Tile>();
    baseTile->sprite = baseSprite();
    s.base = addMap(gridObject->transform(), "Base", baseTile, plan.columns, plan.rows, plan.order);
    s.render = addMap(gridObject->transform(), "Tiles", plan.tile, plan.columns, plan.rows, plan.order + 1);
    // This map is not part of the returned Surface; it is reached only as the grid's last child.
    // The rising orders put the tiles above the base and this map above both.
    addMap(gridObject->transform(), "Temp", nullptr, plan.columns, plan.rows, plan.order + 2);
    return s;
}

// An index outside 0 to 3 gives the plain "Room" and does not read past the table.
std::string roomName(int index) { return index >= 0 && index < 4 ? kRoomNames[index] : "Room"; }

Room* buildRoom(const RoomPlan& plan, engine::Transform* parent) {
    auto* root = engine::GameObject::create(plan.name);
    // Switched off before any component is added, so the Room does not become active with its
    // grids and panels still unset.
    root->setActive(false);
    // Without a parent the room stays at the top level, and the local position below is then its
    // world position.
    if (parent) root->transform()->setParent(parent, false);
    root->transform()->setLocalPosition(houseLayout().room(plan.index));
    auto* room = root->addComponent<Room>();
    // The tiles must exist before the surfaces are built, because the maps are filled with these
    // very pointers. They have no sprite yet. Both walls share wallTile, so they refer to one and
    // the same tile object.
    room->floorTile = std::make_shared<engine::Tile>();
    room->wallTile = std::make_shared<engine::Tile>();

    // The floor rises from the room's origin and the walls stand on its back edge.
    const float halfWidth = kFloorColumns * kCellWidth * 0.5f;
    // The floor is centred on the room's origin: 12 columns, for instance, would run from -6 to 6.
    // With 10 rows the walls would begin at a height of 5. The left wall starts at the floor's
    // left edge and the right wall at the centre.
    const float wallBase = kFloorRows * kCellHeight;
    const Surface floor = addSurface(root->transform(), "Floor", {-halfWidth, 0, 0}, kFloorColumns, kFloorRows,
                                     Zet::PlaceType::Floor, Zet::WallSide::Left, room->floorTile, 0);
    const Surface left = addSurface(root->transform(), "LeftWall", {-halfWidth, wallBase, 0}, kWallColumns, kWallRows,
                                    Zet::PlaceType::Wall, Zet::WallSide::Left, room->wallTile, 0);
    const Surface right = addSurface(root->transform(), "RightWall", {0, wallBase, 0}, kWallColumns, kWallRows,
                                     Zet::PlaceType::Wall, Zet::WallSide::Right, room->wallTile, 0);
    room->floorGrid = floor.grid;
    room->floorBase = floor.base;
    room->FloorRender = floor.render;
    // In the wall lists index 0 is the left wall and index 1 the right one. The placement list has
    // the floor first, so the walls are at 1 and 2 there.
    room->wallGrid = {left.grid, right.grid};
    room->wallBase = {left.base, right.base};
    room->wallRender = {left.render, right.render};
    room->placement = {floor.markers, left.markers, right.markers};
    // Clears the inactive flag that addMarkers set. The markers still do not show until the root
    // is activated below.
    for (engine::GameObject* markers : {floor.markers, left.markers, right.markers}) markers->setActive(true);

    room->objectParent = child(root->transform(), "Props")->transform();
    addTrash(*room);
    addPanel(*room, plan.index);
    // Has to stay last: from here on the room is live, with its surfaces, trash and panel in
    // place.
    root->setActive(true);
    return room;
}

}  // namespace scenes
