/*
 * Checks how a tilemap stores, bounds and copies its cells, when it notices changes to a shared
 * tile, and which draw items its renderer derives from it. A cell answers with the sprite and
 * colour its tile had when it was set or last refreshed, so the order of setting, editing the tile
 * and refreshing decides what a test sees. Most tests work on a map built in code under its own
 * grid; the last fixture loads tiles from JSON in a temporary content folder instead.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/core.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/tilemap/grid.h"
#include "engine/tilemap/tilemap.h"
#include "engine/tilemap/tilemap_renderer.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

// The sprite has no texture, since these tests compare pointers, colours and bounds, not pixels.
// Its 100 by 100 rect measures 1 by 1 unit, which the expected renderer bounds further down depend
// on.
TilePtr makeTile(const std::string& name, Color color = Color::white()) {
    auto tile = std::make_shared<Tile>();
    tile->name = name;
    tile->sprite = Sprite::create(nullptr, {0, 0, 100, 100});
    tile->sprite->setName(name);
    tile->color = color;
    return tile;
}

class TilemapTest : public EngineTest {
protected:
    // Builds a fresh grid on each call, so two maps from one test share no layout and changing one
    // grid's cell size leaves the other alone. The renderer goes on the same object as the map,
    // where getComponent finds it.
    Tilemap* newMap(const std::string& name = "Map") {
        auto* grid = GameObject::create("Grid");
        grid->addComponent<Grid>();
        auto* go = GameObject::create(name);
        go->transform()->setParent(grid->transform(), false);
        go->addComponent<TilemapRenderer>();
        return go->addComponent<Tilemap>();
    }
};

TEST_F(TilemapTest, SetGetHasAndClear) {
    Tilemap* map = newMap();
    TilePtr wood = makeTile("wood");
    EXPECT_FALSE(map->hasTile({0, 0, 0}));
    EXPECT_EQ(map->getTile({0, 0, 0}), nullptr);
    map->setTile({-2, 3, 0}, wood);
    EXPECT_TRUE(map->hasTile({-2, 3, 0}));
    EXPECT_EQ(map->getTile({-2, 3, 0}), wood);
    EXPECT_EQ(map->getSprite({-2, 3, 0}), wood->sprite);
    // The z coordinate is part of a cell's identity: the same x and y one layer up is still empty.
    EXPECT_FALSE(map->hasTile({-2, 3, 1}));
    // Setting a null tile is how a single cell is cleared; its cached sprite must go with it.
    map->setTile({-2, 3, 0}, nullptr);
    EXPECT_FALSE(map->hasTile({-2, 3, 0}));
    EXPECT_EQ(map->getSprite({-2, 3, 0}), nullptr);
}

TEST_F(TilemapTest, BoundsAfterSetsAndClears) {
    // One set or clear and the bounds expected right after it, given as min corner and size.
    struct Step {
        Vec3Int cell;
        bool fill;
        BoundsInt bounds;
    };
    Tilemap* map = newMap();
    TilePtr t = makeTile("t");
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{0, 0, 0}, {0, 0, 0}}));
    // The steps build on each other, so their order matters. Cells (2, 3) and (-1, 5) span x -1 to
    // 2 and y 3 to 5, which is 4 by 3. Clearing (-1, 5) later leaves (2, 3) and (0, -2), so the
    // box shrinks to x 0 to 2 and y -2 to 3, 3 by 6. Clearing the last cell returns it to zero
    // size at the origin.
    const Step steps[] = {
        {{2, 3, 0}, true, {{2, 3, 0}, {1, 1, 1}}},
        {{-1, 5, 0}, true, {{-1, 3, 0}, {4, 3, 1}}},
        {{0, -2, 0}, true, {{-1, -2, 0}, {4, 8, 1}}},
        {{-1, 5, 0}, false, {{0, -2, 0}, {3, 6, 1}}},
        {{2, 3, 0}, false, {{0, -2, 0}, {1, 1, 1}}},
        {{0, -2, 0}, false, {{0, 0, 0}, {0, 0, 0}}},
    };
    for (const Step& s : steps) {
        map->setTile(s.cell, s.fill ? t : nullptr);
        EXPECT_EQ(map->cellBounds(), s.bounds) << s.cell.x << "," << s.cell.y;
    }
    map->setTile({1, 1, 0}, t);
    map->clearAllTiles();
    EXPECT_EQ(map->cellBounds(), (BoundsInt{}));
    EXPECT_TRUE(map->cells().empty());
}

TEST_F(TilemapTest, BlocksRunXFastestThenYThenZ) {
    Tilemap* map = newMap();
    TilePtr a = makeTile("a"), b = makeTile("b");
    const BoundsInt box{{1, 1, 0}, {2, 2, 2}};
    // Within this 2 by 2 by 2 box, the index is dx + 2 * dy + 4 * dz counted from the min corner.
    // Entry 3 is therefore cell (2, 2, 0), and entry 4 starts the next layer at (1, 1, 1).
    std::vector<TilePtr> tiles{a, b, nullptr, a, b, b, a, nullptr};
    map->setTilesBlock(box, tiles);
    EXPECT_EQ(map->getTile({1, 1, 0}), a);
    EXPECT_EQ(map->getTile({2, 1, 0}), b);
    EXPECT_FALSE(map->hasTile({1, 2, 0}));
    EXPECT_EQ(map->getTile({2, 2, 0}), a);
    EXPECT_EQ(map->getTile({1, 1, 1}), b);
    EXPECT_FALSE(map->hasTile({2, 2, 1}));
    // Empty cells come back as null entries in their own places, so a block read equals the block
    // written.
    EXPECT_EQ(map->getTilesBlock(box), tiles);
    // A box with a negative size walks the same cells from its min corner.
    EXPECT_EQ(map->getTilesBlock({{3, 3, 2}, {-2, -2, -2}}), tiles);
    // One zero extent is enough to leave the box without cells, even though x and y span 4.
    EXPECT_TRUE(map->getTilesBlock({{0, 0, 0}, {4, 4, 0}}).empty());
    // The box holds eight cells; a list of any other length, here one, is refused with an
    // exception.
    EXPECT_THROW(map->setTilesBlock(box, std::vector<TilePtr>{a}), std::invalid_argument);
}

TEST_F(TilemapTest, ASharedTilesSwapShowsOnlyAfterARefreshOnEveryMap) {
    Tilemap* floor = newMap("Floor");
    Tilemap* other = newMap("Other");
    TilePtr shared = makeTile("wood", Color(1, 0, 0, 1));
    // Kept aside because the tile's own sprite field is overwritten below, while the cells should
    // go on showing this one.
    SpritePtr first = shared->sprite;
    for (Tilemap* m : {floor, other}) {
        m->setTile({0, 0, 0}, shared);
        m->setTile({1, 0, 0}, shared);
    }
    SpritePtr marble = Sprite::create(nullptr, {0, 0, 64, 64});
    shared->sprite = marble;
    shared->color = Color(0, 1, 0, 1);
    // Editing the tile object reaches no cell by itself; both maps still answer with the old
    // sprite and colour.
    for (Tilemap* m : {floor, other}) {
        EXPECT_EQ(m->getSprite({0, 0, 0}), first);
        EXPECT_EQ(m->getColor({0, 0, 0}), Color(1, 0, 0, 1));
    }
    // Refreshes one cell of one map, so the neighbour at (1, 0, 0) keeps the old sprite although
    // it holds the same tile.
    floor->refreshTile({0, 0, 0});
    EXPECT_EQ(floor->getSprite({0, 0, 0}), marble);
    EXPECT_EQ(floor->getColor({0, 0, 0}), Color(0, 1, 0, 1));
    EXPECT_EQ(floor->getSprite({1, 0, 0}), first);
    for (Tilemap* m : {floor, other}) m->refreshAllTiles();
    for (Tilemap* m : {floor, other})
        for (Vec3Int c : {Vec3Int{0, 0, 0}, Vec3Int{1, 0, 0}}) EXPECT_EQ(m->getSprite(c), marble);
    // A new tile set in a cell shows at once.
    floor->setTile({5, 5, 0}, shared);
    EXPECT_EQ(floor->getSprite({5, 5, 0}), marble);
}

TEST_F(TilemapTest, InstancesOfATemplateShareTheirTiles) {
    TilePtr shared = makeTile("paint");
    // The lambda captures the tile pointer, not a copy of the tile, so the cells of both instances
    // end up holding the same object.
    Template room("Room", [shared](GameObject& root) {
        root.addComponent<Grid>();
        auto* map = GameObject::create("Wall");
        map->transform()->setParent(root.transform(), false);
        map->addComponent<Tilemap>()->setTile({0, 0, 0}, shared);
    });
    GameObject* a = room.instantiate();
    GameObject* b = room.instantiate();
    Tilemap* ma = a->getComponentInChildren<Tilemap>();
    Tilemap* mb = b->getComponentInChildren<Tilemap>();
    ASSERT_TRUE(ma && mb);
    EXPECT_EQ(ma->getTile({0, 0, 0}), mb->getTile({0, 0, 0}));
    SpritePtr swapped = Sprite::create(nullptr, {0, 0, 10, 10});
    // The edit goes in through the first instance and is read through the second, which sees it
    // after its own refresh.
    ma->getTile({0, 0, 0})->sprite = swapped;
    mb->refreshAllTiles();
    EXPECT_EQ(mb->getSprite({0, 0, 0}), swapped);
}

TEST_F(TilemapTest, RendererGivesEachCellsSpriteOnItsCentreTintedRowsFromTheTop) {
    Tilemap* map = newMap();
    // With cells 2 wide and 1 tall and the grid at x = 10, cell (1, 1) has its centre at x = 10 +
    // 1.5 * 2 = 13 and y = 1.5.
    map->layoutGrid()->setCellSize({2, 1, 0});
    map->layoutGrid()->transform()->setPosition({10, 0, 0});
    TilePtr red = makeTile("red", Color(1, 0.5f, 0.5f, 1));
    TilePtr bare = std::make_shared<Tile>();
    map->setTile({0, 0, 0}, red);
    map->setTile({1, 1, 0}, red);
    map->setTile({0, 1, 0}, red);
    map->setTile({3, 3, 0}, bare);  // no sprite: nothing to draw
    // The map's colour multiplies the tile's per channel: (0.5 * 1, 1 * 0.5, 1 * 0.5, 0.5 * 1)
    // gives 0.5 in all four.
    map->setColor(Color(0.5f, 1, 1, 0.5f));
    auto* renderer = map->getComponent<TilemapRenderer>();
    auto items = renderer->drawItems();
    ASSERT_EQ(items.size(), 3u);
    // Rows run from high y to low y, and x rises within a row, whatever order the cells were set
    // in.
    EXPECT_EQ(items[0].cell, (Vec3Int{0, 1, 0}));
    EXPECT_EQ(items[1].cell, (Vec3Int{1, 1, 0}));
    EXPECT_EQ(items[2].cell, (Vec3Int{0, 0, 0}));
    EXPECT_EQ(items[1].sprite, red->sprite);
    EXPECT_EQ(items[1].color, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(items[1].transform.t.x, 13, 1e-5f);
    EXPECT_NEAR(items[1].transform.t.y, 1.5f, 1e-5f);
    // Sprites of 1 x 1 unit centred on cells (10..16 wide, 0..2 tall with the centres at 11 and 13).
    Bounds b = renderer->bounds();
    // The bounds enclose the sprites, not the cells: 11 - 0.5 on the left and 13 + 0.5 on the
    // right. The tile without a sprite at (3, 3) adds nothing.
    EXPECT_NEAR(b.min().x, 10.5f, 1e-5f);
    EXPECT_NEAR(b.max().x, 13.5f, 1e-5f);
    EXPECT_NEAR(b.min().y, 0, 1e-5f);
    EXPECT_NEAR(b.max().y, 2, 1e-5f);
}

// Replaces the base fixture's engine with one whose content path is a temporary folder. The old
// engine is released before the new one is built, so the two never exist side by side. The Tiles
// folder is created up front because an output stream does not create missing directories.
class TileAssets : public EngineTest {
protected:
    TileAssets() {
        engine_.reset();
        auto c = config();
        c.contentPath = content_.path();
        engine_ = std::make_unique<Engine>(c);
        std::filesystem::create_directories(content_.path() / "Resources" / "Tiles");
    }
    // Paths are relative to Resources and include the extension, which the load calls leave out.
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // load may follow at once.
    void write(const std::string& path, const std::string& text) {
        std::ofstream(content_.path() / "Resources" / path, std::ios::trunc) << text;
    }
    testing_support::TempDir content_;
};

TEST_F(TileAssets, ATileAssetNamesItsSpriteAndColourAndIsShared) {
    write("Tiles/wood.json", R"({"name": "tile_wood", "width": 256, "height": 128})");
    // The colour leaves out alpha, which then reads as 1, and there is no name, so the tile takes
    // the asset's name, Floor.
    write("Tiles/Floor.json", R"({"sprite": "Tiles/wood", "color": {"r": 1, "g": 0.5, "b": 0.25}})");
    write("Tiles/Lost.json", R"({"sprite": "Tiles/missing"})");
    TilePtr floor = Resources::load<Tile>("Tiles/Floor");
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->name, "Floor");
    ASSERT_TRUE(floor->sprite);
    EXPECT_EQ(floor->sprite->name(), "tile_wood");
    EXPECT_EQ(floor->sprite->rect().width, 256);
    EXPECT_EQ(floor->color, Color(1, 0.5f, 0.25f, 1));
    // A second load returns the same object, so an edit to a loaded tile is seen by everyone who
    // loaded it.
    EXPECT_EQ(Resources::load<Tile>("Tiles/Floor"), floor);

    // The capture has to exist before the load, as the error is logged while loading.
    Log::Capture log;
    // A missing sprite does not fail the tile: it loads with a null sprite and the error names the
    // path that was not found.
    TilePtr lost = Resources::load<Tile>("Tiles/Lost");
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->sprite, nullptr);
    EXPECT_EQ(log.count(LogLevel::Error, "Tiles/missing"), 1);
}

}  // namespace
