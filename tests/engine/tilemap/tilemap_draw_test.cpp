/*
 * Renders a small tilemap through a camera into an offscreen target and reads single pixels back.
 * The scene is built once, with one white tile tinted red in two cells and a blue sprite over one
 * of them. Two renders then differ only in the sprite's sorting order, so a changed pixel can come
 * only from sorting.
 */
#include <gtest/gtest.h>

#include "engine/tilemap/grid.h"
#include "engine/tilemap/tilemap.h"
#include "engine/tilemap/tilemap_renderer.h"
#include "support/engine_fixture.h"
#include "support/render_support.h"

namespace {

using namespace engine;
using namespace render_support;

class TilemapDrawTest : public testing_support::EngineTest {};

TEST_F(TilemapDrawTest, FilledCellsDrawTheirTileTintedAndSortWithSprites) {
    auto target = std::make_shared<RenderTexture>(20, 20, 24);
    Camera* cam = cameraOver(target);
    auto* grid = GameObject::create("Grid");
    grid->addComponent<Grid>();
    auto* go = GameObject::create("Floor");
    go->transform()->setParent(grid->transform(), false);
    auto* renderer = go->addComponent<TilemapRenderer>();
    auto* map = go->addComponent<Tilemap>();
    auto tile = std::make_shared<Tile>();
    tile->sprite = unitSprite(flat({255, 255, 255, 255}));
    tile->color = {1, 0, 0, 1};
    map->setTile({-1, -1, 0}, tile);
    map->setTile({0, 0, 0}, tile);
    // A sprite above the map in order covers its cell.
    auto* sprite = spriteAt({0.5f, 0.5f, 0}, unitSprite(flat({0, 0, 255, 255})));
    sprite->setSortingOrder(1);
    renderer->setSortingOrder(0);
    cam->render();
    // Probes sit in the middle of cells: cell (-1, -1) covers -1 to 0 on both axes, so its middle
    // is (-0.5, -0.5).
    EXPECT_EQ(probe(*target, -0.5f, -0.5f), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(probe(*target, 0.5f, 0.5f), (Color32{0, 0, 255, 255}));
    // Cell (0, -1) was never filled, so the background shows through.
    EXPECT_EQ(probe(*target, 0.5f, -0.5f), (Color32{0, 0, 0, 255}));
    sprite->setSortingOrder(-1);
    cam->render();
    EXPECT_EQ(probe(*target, 0.5f, 0.5f), (Color32{255, 0, 0, 255}));
}

}  // namespace
