/*
 * Registers the builders from which the cleaning level spawns its objects: the marker dot, the
 * smoke puff, one item per JSON record, the decoration and gift boxes, the garbage layouts and the
 * level rooms. A template pairs a name with a function that fills a root object. Builders reach
 * other templates by name through need: an item wants the dot, a decoration or gift box the smoke,
 * a room its garbage layouts and both boxes. The small helpers at the top keep naming, parenting
 * and untextured sprites the same across builders.
 */
#include "scenes/cleaner_templates.h"

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "_Scriptable/RecordJson.h"
#include "_Scripts/CleanerGameplay/BrokenItem.h"
#include "_Scripts/CleanerGameplay/CardboardBox.h"
#include "_Scripts/CleanerGameplay/CleanerItem.h"
#include "_Scripts/CleanerGameplay/DecorationBox.h"
#include "_Scripts/CleanerGameplay/LevelModule.h"
#include "_Scripts/CleanerGameplay/Trash.h"
#include "_Scripts/DecorGameplay/Place.h"
#include "_Scripts/DecorGameplay/PlaceSortingLayer.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tilemap/grid.h"
#include "engine/tilemap/tilemap.h"
#include "engine/ui/ui.h"
#include "scenes/kit/kit.h"
#include "scenes/prop_templates.h"
#include "scenes/room_builder.h"

namespace scenes {
namespace {

using engine::Vec2;
using engine::Vec3;
using Zet::TrashType;
namespace palette = kit::palette;

constexpr const char* kBoxSkeleton = "Skeletons/box";

void add(std::string name, engine::Template::Builder builder) {
    engine::Template::add(std::make_shared<engine::Template>(std::move(name), std::move(builder)));
}

// Parenting with false keeps the local values instead of the world position, and the position set
// afterwards is relative to the parent.
engine::GameObject* child(engine::Transform* parent, const std::string& name, Vec3 at = {}) {
    auto* o = engine::GameObject::create(name);
    o->transform()->setParent(parent, false);
    o->transform()->setLocalPosition(at);
    return o;
}

engine::SpritePtr shape(const std::string& name, float width, float height) {
    auto sprite = engine::Sprite::create(nullptr, engine::Rect{0, 0, width, height});
    sprite->setName(name);
    return sprite;
}

// Turns a missing template into an error that names it, at the moment an object is built, instead
// of leaving an empty reference to fail later during play.
engine::TemplateRef need(const std::string& name) {
    auto t = engine::Template::find(name);
    if (!t) throw engine::NullReferenceError("The cleaning level needs the template " + name);
    return t;
}

// Cleaning items.

struct ItemRecord {
    // The initial values double as the fallbacks for fields a record leaves out.
    Zet::PropClass pClass = Zet::PropClass::FloorItem;
    int id = 0;
    Zet::PlaceType placeType = Zet::PlaceType::Floor;
    int width = 1;
    int depth = 1;
    // Counts one unit of progress at its first placement.
    bool counts = true;
    // Number of cells on top of the item; at 0 or below it gets no table top.
    int topCells = 0;
    engine::SpritePtr sprite;
};

ItemRecord readItem(const nlohmann::json& j) {
    using records::field;
    ItemRecord r;
    r.pClass = field(j, "pClass", r.pClass);
    r.id = field(j, "id", 0);
    r.placeType = field(j, "placeType", r.placeType);
    const auto& area = records::member(j, "area");
    // The footprint is at least one cell each way, since a size of 0 would cover no cell: an area
    // of x 0 and y 3 is read as 1 by 3.
    r.width = std::max(1, field(area, "x", 1));
    r.depth = std::max(1, field(area, "y", 1));
    r.counts = field(j, "counts", true);
    r.topCells = field(j, "topCells", 0);
    r.sprite = records::spriteOf(records::member(j, "sprite"));
    return r;
}

void buildItem(const ItemRecord& r, engine::GameObject& root) {
    auto* renderer = root.addComponent<engine::SpriteRenderer>();
    renderer->setSprite(r.sprite);
    auto* item = root.addComponent<CleanerItem>();
    item->pClass = r.pClass;
    item->id = r.id;
    item->placeType = r.placeType;
    // The third dimension is 1 because integer bounds with a depth of 0 contain no cells. Both
    // bounds must start with the same footprint.
    item->boundsInt.size = {r.width, r.depth, 1};
    item->area.size = item->boundsInt.size;
    // An item that does not count starts out as placed, so putting it down is not taken for a
    // first placement.
    item->isPlaced = !r.counts;
    item->dotPrefab = need(kCleanerDotTemplate);
    // Without a sprite a 100 by 100 rectangle stands in, which gives a collider of one unit square
    // and keeps the item touchable.
    const engine::Rect art = r.sprite ? r.sprite->rect() : engine::Rect{0, 0, 100, 100};
    root.addComponent<engine::BoxCollider2D>()->setSize({art.width / 100.0f, art.height / 100.0f});
    if (r.topCells <= 0) return;
    // A table's top, drawn just above the table.
    const float width = kCellWidth * static_cast<float>(r.topCells - 1);
    // The row is centred on the item and lies on the sprite's upper edge. Three cells span two
    // cell widths between the outer centres, so the first sits one cell width to the left; art 120
    // pixels high puts the row at y 0.6, half its height in units. The item stores the cells from
    // left to right.
    for (Place* cell : addTableTop(root, r.topCells, {-width * 0.5f, art.height / 200.0f, 0}, {kCellWidth, 0, 0}))
        item->places.emplace_back(cell->transform());
}

void registerItems() {
    for (const std::string& path : engine::Resources::list("LevelItem", ".json")) {
        auto asset = engine::Resources::loadText(path);
        // Parsing is told not to throw: bad JSON gives a discarded value and an unreadable file a
        // null one. Neither is an object, so both end in the same error, and the remaining records
        // are still registered.
        const auto j = asset ? nlohmann::json::parse(asset->text, nullptr, false) : nlohmann::json();
        if (!j.is_object()) {
            engine::Log::error("The cleaning item record " + path + " cannot be read");
            continue;
        }
        const ItemRecord record = readItem(j);
        // The resource path is the template's name, so lookups must use the same path. The record
        // is captured by value and lives on in the builder, which means the file is not read again
        // for each item spawned.
        add(path, [record](engine::GameObject& root) { buildItem(record, root); });
    }
}

// Boxes, marker and puff.

void buildDot(engine::GameObject& root) {
    // A static local is created at the first build and shared by the dots that follow. The other
    // small sprites here work the same way.
    static const auto sprite = shape("misplaced_dot", 40, 40);
    auto* renderer = root.addComponent<engine::SpriteRenderer>();
    renderer->setSprite(sprite);
    renderer->setColor({0.9f, 0.2f, 0.2f, 1});
    renderer->setSortingOrder(2900);
}

void buildSmoke(engine::GameObject& root) {
    static const auto sprite = shape("smoke_puff", 60, 60);
    root.addComponent<engine::ParticleSystem>();
    auto* renderer = root.addComponent<engine::SpriteRenderer>();
    renderer->setSprite(sprite);
    renderer->setColor({1, 1, 1, 0.7f});
    renderer->setSortingOrder(3000);
    // The puff schedules its own removal after one second, so the code that spawns it has nothing
    // to clean up.
    engine::destroy(&root, 1.0f);
}

// The decoration, gift and cardboard boxes share one skeleton and are told apart by their
// components and sorting order: 1500 for the first two, 15 for the cardboard ones, which lie below
// the garbage pieces at 400.
engine::SkeletonRenderer* boxSkeleton(engine::GameObject& root, int order) {
    auto* skeleton = root.addComponent<engine::SkeletonRenderer>();
    skeleton->startingAnimation = "";
    skeleton->setSkeletonData(engine::SkeletonData::load(kBoxSkeleton));
    skeleton->setSortingOrder(order);
    return skeleton;
}

void buildDecorationBox(engine::GameObject& root) {
    root.transform()->setLocalScale({1.5f, 1.5f, 1});
    auto* skeleton = boxSkeleton(root, 1500);
    // Points are in local units and grow with the root's scale of 1.5: the outline of 1 by 1.1
    // becomes 1.5 by 1.65 in the world.
    root.addComponent<engine::PolygonCollider2D>()->setPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.6f}, {-0.5f, 0.6f}});
    auto* box = root.addComponent<DecorationBox>();
    box->skeletonAnimation = skeleton;
    box->smokeEff = need(kCleanerSmokeTemplate);
}

void buildGiftBox(engine::GameObject& root) {
    root.transform()->setLocalScale({1.2f, 1.2f, 1});
    auto* skeleton = boxSkeleton(root, 1500);
    // Scaled by 1.2 like the root, this radius reaches 0.72 units.
    root.addComponent<engine::CircleCollider2D>()->setRadius(0.6f);
    auto* box = root.addComponent<ModeLevelGiftBox>();
    box->skeletonAnimation = skeleton;
    box->smokeEff = need(kCleanerSmokeTemplate);
}

// Garbage layouts.

engine::Color trashColour(TrashType type) {
    // Box tags and garbage pieces both take their colour from here, so a piece matches its box by
    // construction. A value outside the cases falls through to white.
    switch (type) {
        case TrashType::Food: return {0.85f, 0.55f, 0.25f, 1};
        case TrashType::Paper: return {0.9f, 0.9f, 0.8f, 1};
        case TrashType::Clothe: return {0.45f, 0.55f, 0.9f, 1};
        case TrashType::Electro: return {0.55f, 0.55f, 0.6f, 1};
        case TrashType::Other: return {0.6f, 0.8f, 0.45f, 1};
    }
    return palette::white;
}

struct GarbageLayout {
    // The boxes' types and how many pieces fill each; pieces of each type lie on the floor.
    std::vector<std::pair<TrashType, int>> boxes;
};

// Layout 0: two boxes; 1: three others; 2: one box of every type.
const GarbageLayout& layout(int index) {
    // Built once and returned by reference, so callers may keep the result. The index is not
    // checked and must lie from 0 to kGarbageLayouts - 1.
    static const GarbageLayout layouts[kGarbageLayouts] = {
        {{{TrashType::Food, 2}, {TrashType::Paper, 2}}},
        {{{TrashType::Clothe, 2}, {TrashType::Electro, 1}, {TrashType::Other, 2}}},
        {{{TrashType::Food, 1}, {TrashType::Paper, 1}, {TrashType::Clothe, 1}, {TrashType::Electro, 1}, {TrashType::Other, 1}}},
    };
    return layouts[index];
}

void buildBox(engine::Transform* parent, TrashType type, int capacity, Vec3 at) {
    auto* root = child(parent, fmt::format("Box {}", Zet::enumName(type)), at);
    auto* skeleton = boxSkeleton(*root, 15);
    // A tag of the garbage colour says which pieces the box takes.
    static const auto tagSprite = shape("box_tag", 40, 40);
    auto* tag = child(root->transform(), "Tag", {0, -0.2f, 0})->addComponent<engine::SpriteRenderer>();
    tag->setSprite(tagSprite);
    tag->setColor(trashColour(type));
    tag->setSortingOrder(16);
    auto* box = root->addComponent<CardboardBox>();
    box->boxType = type;
    // Starts at the number of pieces built for this type, so the pieces on the floor are exactly
    // enough for the box.
    box->progress = capacity;
    box->skeletonAnimation = skeleton;
    box->pivot = child(root->transform(), "Pivot", {0, 0.4f, 0})->transform();
}

// The number n goes into the object's name and nothing else; it restarts for each type, as the
// type is part of the name too.
void buildPiece(engine::Transform* parent, TrashType type, int n, Vec3 at) {
    static const auto sprite = shape("trash_piece", 50, 40);
    auto* root = child(parent, fmt::format("Trash {} {}", Zet::enumName(type), n), at);
    auto* renderer = root->addComponent<engine::SpriteRenderer>();
    renderer->setSprite(sprite);
    renderer->setColor(trashColour(type));
    renderer->setSortingOrder(400);
    root->addComponent<engine::BoxCollider2D>()->setSize({0.6f, 0.5f});
    auto* piece = root->addComponent<Trash>();
    piece->type = type;
    piece->pClass = Zet::PropClass::FloorItem;
}

void buildGarbage(int index, engine::GameObject& root) {
    const GarbageLayout& plan = layout(index);
    // The boxes stand in a row under the floor, the pieces spread over it.
    const int boxes = static_cast<int>(plan.boxes.size());
    // Runs on across the boxes, while the inner index restarts with each one. Positions depend on
    // this running number, so pieces of different types do not land on the same spot.
    int piece = 0;
    for (int b = 0; b < boxes; ++b) {
        const auto [type, capacity] = plan.boxes[static_cast<std::size_t>(b)];
        // Centres the row around x 0 with 1.8 between boxes: two stand at -0.9 and 0.9, three at
        // -1.8, 0 and 1.8.
        buildBox(root.transform(), type, capacity, {(static_cast<float>(b) - (boxes - 1) * 0.5f) * 1.8f, -2.2f, 0});
        for (int i = 0; i < capacity; ++i, ++piece) {
            // The column cycles through x -4, -1 and 2 and the row below through y 0.6, 1.4, 2.2
            // and 3.0. Cycles of 3 and 4 repeat together after 12 pieces, more than the 5 a layout
            // has at most.
            const float x = -4.0f + static_cast<float>((piece * 3) % 9);
            const float y = 0.6f + 0.8f * static_cast<float>(piece % 4);
            buildPiece(root.transform(), type, i, {x, y, 0});
        }
    }
}

// Level rooms.

// Old pieces per room, in house order.
constexpr int kOldPieces[] = {2, 1, 2, 1};

void buildOldPiece(LevelModule& module, int n, Vec3 at) {
    static const auto sprite = shape("old_furniture", 160, 120);
    auto* root = child(module.transform(), fmt::format("Old {}", n), at);
    auto* renderer = root->addComponent<engine::SpriteRenderer>();
    renderer->setSprite(sprite);
    renderer->setColor({0.5f, 0.4f, 0.35f, 1});
    renderer->setSortingOrder(350);
    // Child 0: a world canvas whose child 0 is the remove button.
    engine::Canvas* canvas = engine::ui::createCanvas("Canvas", engine::RenderMode::WorldSpace);
    canvas->setSortingOrder(3000);
    engine::RectTransform* rect = canvas->rectTransform();
    rect->setParent(root->transform(), false);
    rect->setAnchoredPosition3D({0, 1, 0});
    // One canvas unit becomes a hundredth of a world unit, so the 180 by 90 button is 1.8 by 0.9
    // units in the room.
    rect->setLocalScale({0.01f, 0.01f, 1});
    rect->setSizeDelta({200, 120});
    kit::button(rect, "Remove", "Remove", {0, 0}, {{180, 90}, palette::accent, palette::ink, kit::text::small});
    canvas->gameObject()->setActive(false);
    // Added once the canvas and its button are in place, because they are found by their child
    // positions.
    root->addComponent<BrokenItem>();
    module.oldFunitures.emplace_back(root->getComponent<BrokenItem>());
}

engine::Button* worldButton(engine::Transform* room, const char* name, const char* text, Vec3 at) {
    engine::Canvas* canvas = engine::ui::createCanvas(std::string(name) + "Canvas", engine::RenderMode::WorldSpace);
    canvas->setSortingOrder(3000);
    engine::RectTransform* rect = canvas->rectTransform();
    // Under the room, the canvas moves with it and is destroyed with it.
    rect->setParent(room, false);
    rect->setAnchoredPosition3D(at);
    rect->setLocalScale({0.01f, 0.01f, 1});
    rect->setSizeDelta({200, 120});
    return kit::button(rect, name, text, {0, 0}, {{180, 90}, palette::action, palette::paper, kit::text::small});
}

void buildLevelRoom(int index, engine::GameObject& root) {
    auto* module = root.addComponent<LevelModule>();
    // The floor has a tile of its own, while both walls are built with the same paint tile, so
    // they share one look.
    module->tile = std::make_shared<engine::Tile>();
    module->paint = std::make_shared<engine::Tile>();
    // The floor is centred on x 0 and rises from y 0. The walls stand on its far edge, one
    // starting at the floor's left end and the other at x 0.
    const float halfWidth = kFloorColumns * kCellWidth * 0.5f;
    const float wallBase = kFloorRows * kCellHeight;
    const Surface floor = buildSurface(root.transform(), {"Floor", {-halfWidth, 0, 0}, kFloorColumns, kFloorRows,
                                                          Zet::PlaceType::Floor, Zet::WallSide::Left, module->tile, 0, 0, false});
    const Surface left = buildSurface(root.transform(), {"LeftWall", {-halfWidth, wallBase, 0}, kWallColumns, kWallRows,
                                                         Zet::PlaceType::Wall, Zet::WallSide::Left, module->paint, 0, 0, false});
    const Surface right = buildSurface(root.transform(), {"RightWall", {0, wallBase, 0}, kWallColumns, kWallRows,
                                                          Zet::PlaceType::Wall, Zet::WallSide::Right, module->paint, 0, 0, false});
    for (const Surface* s : {&floor, &left, &right}) s->markers->setActive(true);
    module->floorGrid = floor.grid;
    module->wallGrid = {left.grid, right.grid};
    module->FloorRender = floor.render;
    module->wallRender = {left.render, right.render};

    const std::string name = roomName(index);
    // These names must be composed exactly as in registerCleanerTemplates; a difference in
    // spelling makes need throw as soon as a room is built.
    for (int g = 0; g < kGarbageLayouts; ++g) module->garbage.push_back(need(fmt::format("{}{}/Garbage {}", kLevelRoomPrefix, name, g)));
    // The first old piece stands at x -3 and the second, where the room has one, at x 3.
    for (int n = 0; n < kOldPieces[index]; ++n) buildOldPiece(*module, n, {-3.0f + 6.0f * static_cast<float>(n), 2.5f, 0});
    module->boxPos = child(root.transform(), "BoxPos", {-3.5f, -1.0f, 0})->transform();
    module->gifboxPos = child(root.transform(), "GiftBoxPos", {3.5f, -1.0f, 0})->transform();
    module->btnPaint = worldButton(root.transform(), "BtnPaint", "Paint", {-2.5f, 5.5f, 0});
    module->btnTile = worldButton(root.transform(), "BtnTile", "Floor", {2.5f, 1.5f, 0});
    module->decorBoxTemplate = need(kDecorationBoxTemplate);
    module->giftboxTemplate = need(kGiftBoxTemplate);
}

}  // namespace

void registerCleanerTemplates() {
    add(kCleanerDotTemplate, buildDot);
    add(kCleanerSmokeTemplate, buildSmoke);
    registerItems();
    add(kDecorationBoxTemplate, buildDecorationBox);
    add(kGiftBoxTemplate, buildGiftBox);
    // The four rooms match the entries of kOldPieces, which buildLevelRoom reads by the same
    // index; a further room needs an entry there as well. A room's garbage layouts are added ahead
    // of the room that looks them up.
    for (int r = 0; r < 4; ++r) {
        for (int g = 0; g < kGarbageLayouts; ++g)
            add(fmt::format("{}{}/Garbage {}", kLevelRoomPrefix, roomName(r), g), [g](engine::GameObject& root) { buildGarbage(g, root); });
        add(kLevelRoomPrefix + roomName(r), [r](engine::GameObject& root) { buildLevelRoom(r, root); });
    }
}

}  // namespace scenes
