/*
 * Checks the geometry of sprites and their renderers, along with texture pixels, material copies
 * and sorting layers. A sprite turns a pixel rect, a pivot and a density into local bounds, and a
 * renderer carries those through the transform, flips and draw mode into world bounds. The plain
 * tests need no engine, while those that create game objects or layers run on the engine fixture.
 * Expected boxes are worked out by hand and mostly compared with a small tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

// Compares each axis on its own, so a failure names the axis that is off.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Size is the rect divided by the density, and the centre is (0.5 - pivot) times that size. With
// pivot (1, 1) and density 200, a 200 by 100 rect gives size (1, 0.5) and centre (-0.5, -0.25).
TEST(Sprite, BoundsFollowPivotAndDensity) {
    struct Case {
        Vec2 pivot;
        float ppu;
        Vec3 centre;
        Vec3 size;
    };
    auto tex = std::make_shared<Texture>("atlas", 512, 256);
    for (const Case& c : {Case{{0.5f, 0.5f}, 100, {0, 0, 0}, {2, 1, 0}}, Case{{0, 0}, 100, {1, 0.5f, 0}, {2, 1, 0}},
                          Case{{1, 1}, 200, {-0.5f, -0.25f, 0}, {1, 0.5f, 0}}, Case{{0.5f, 0}, 50, {0, 1, 0}, {4, 2, 0}}}) {
        // The rect starts at (100, 50) in the atlas, and that offset must not leak into the
        // bounds.
        SpritePtr s = Sprite::create(tex, {100, 50, 200, 100}, c.pivot, c.ppu);
        expectNear(s->bounds().center, c.centre);
        expectNear(s->bounds().size(), c.size);
        EXPECT_NEAR(s->normalizedPivot().x, c.pivot.x, 1e-6f);
        // pivot() is in pixels within the rect, so 0.5 across a width of 200 reads as 100, while
        // normalizedPivot() keeps the fraction.
        EXPECT_NEAR(s->pivot().x, c.pivot.x * 200, 1e-4f);
    }
}

TEST(Sprite, TextureRectDefaultsToTheRectAndCanBeTight) {
    auto tex = std::make_shared<Texture>("atlas", 64, 64);
    SpritePtr s = Sprite::create(tex, {8, 8, 32, 16});
    EXPECT_EQ(s->textureRect(), (Rect{8, 8, 32, 16}));
    EXPECT_EQ(s->textureRectOffset(), (Vec2{}));
    EXPECT_EQ(s->name(), "atlas");
    // The tight rect starts at (10, 9) inside a rect that starts at (8, 8), which is where the
    // offset (2, 1) comes from.
    s->setTextureRect({10, 9, 28, 14}, {2, 1});
    EXPECT_EQ(s->textureRect(), (Rect{10, 9, 28, 14}));
    EXPECT_EQ(s->textureRectOffset(), (Vec2{2, 1}));
}

// Bounds divide by the density, so zero is replaced by 100 and a 100 pixel square measures one
// unit.
TEST(Sprite, ANonPositiveDensityFallsBackToTheDefault) {
    SpritePtr s = Sprite::create(nullptr, {0, 0, 100, 100}, {0.5f, 0.5f}, 0);
    EXPECT_EQ(s->pixelsPerUnit(), 100);
    EXPECT_EQ(s->bounds().size(), (Vec3{1, 1, 0}));
}

TEST(Texture, PixelsMustMatchTheSize) {
    Texture t("t", 2, 1);
    EXPECT_FALSE(t.hasPixels());
    // Two pixels by one at four bytes each need exactly 8 bytes, so 7 are rejected.
    EXPECT_THROW(t.setPixels(std::vector<std::uint8_t>(7)), std::invalid_argument);
    t.setPixels(std::vector<std::uint8_t>(8, 255));
    EXPECT_TRUE(t.hasPixels());
    EXPECT_EQ(t.size(), (Vec2{2, 1}));
}

TEST(Material, CopiesAreIndependent) {
    Material base("UI");
    base.setInt("_StencilComp", 8);
    Material copy(base);
    copy.setInt("_StencilComp", 6);
    EXPECT_EQ(base.getInt("_StencilComp"), 8);
    EXPECT_EQ(copy.getInt("_StencilComp"), 6);
    EXPECT_TRUE(copy.hasProperty("_StencilComp"));
    EXPECT_FALSE(copy.hasProperty("_Color"));
    // Reading a property that was never set gives 0 and does not fail.
    EXPECT_EQ(copy.getFloat("_Missing"), 0);
}

using SpriteRendererTest = EngineTest;

TEST_F(SpriteRendererTest, WorldBoundsFollowTheTransformAndFlips) {
    auto* go = GameObject::create("prop");
    auto* r = go->addComponent<SpriteRenderer>();
    r->setSprite(Sprite::create(nullptr, {0, 0, 200, 100}, {0, 0}, 100));
    go->transform()->setPosition({10, 5, 0});
    go->transform()->setLocalScale({2, 3, 1});
    // 200 by 100 pixels at density 100 is 2 by 1 units, and the scale (2, 3) makes it 4 by 3. With
    // the pivot at the corner the box runs from (10, 5) to (14, 8).
    Bounds b = r->bounds();
    expectNear(b.min(), {10, 5, 0});
    expectNear(b.max(), {14, 8, 0});
    // Flips mirror the box around the pivot, not around its own centre. Flipping X moves the span
    // 10 to 14 to 6 to 10, and flipping Y then moves 5 to 8 to 2 to 5.
    r->setFlipX(true);
    expectNear(r->bounds().min(), {6, 5, 0});
    r->setFlipY(true);
    expectNear(r->bounds().max(), {10, 5, 0});
}

TEST_F(SpriteRendererTest, DrawnSizeShapesSlicedSpritesAndFollowsSimpleOnes) {
    auto* go = GameObject::create("panel");
    auto* r = go->addComponent<SpriteRenderer>();
    r->setSprite(Sprite::create(nullptr, {0, 0, 100, 100}));
    // Before any size is set, the renderer reports the natural size of the sprite.
    EXPECT_EQ(r->size(), (Vec2{1, 1}));
    r->setDrawMode(SpriteDrawMode::Sliced);
    r->setSize({4, 2});
    expectNear(r->bounds().size(), {4, 2, 0});
    // Back in simple mode the size set for slicing no longer counts, and the bounds follow the
    // sprite again.
    r->setDrawMode(SpriteDrawMode::Simple);
    expectNear(r->bounds().size(), {1, 1, 0});
}

TEST_F(SpriteRendererTest, NoSpriteGivesAnEmptyBoxAtThePositionAndUnionsGrow) {
    auto* parent = GameObject::create("parent");
    parent->transform()->setPosition({3, 4, 0});
    auto* empty = parent->addComponent<SpriteRenderer>();
    EXPECT_EQ(empty->bounds().center, (Vec3{3, 4, 0}));
    EXPECT_EQ(empty->bounds().size(), (Vec3{}));

    auto* child = GameObject::create("child");
    child->transform()->setParent(parent->transform());
    child->transform()->setLocalPosition({2, 0, 0});
    auto* r = child->addComponent<SpriteRenderer>();
    r->setSprite(Sprite::create(nullptr, {0, 0, 100, 100}));
    // The empty box is the point (3, 4), and the child sits at (5, 4) with a one unit box from
    // (4.5, 3.5) to (5.5, 4.5). The union therefore keeps x = 3 from the parent's point.
    Bounds all = empty->bounds();
    all.encapsulate(r->bounds());
    expectNear(all.min(), {3, 3.5f, 0});
    expectNear(all.max(), {5.5f, 4.5f, 0});
}

TEST_F(SpriteRendererTest, SortingLayersRankByTheirPlace) {
    EXPECT_EQ(SortingLayer::nameToID("Default"), 0);
    int bg = SortingLayer::add("Background");
    int fg = SortingLayer::add("Foreground");
    // Adding a name twice gives back the existing id and makes no second layer.
    EXPECT_EQ(SortingLayer::add("Background"), bg);
    EXPECT_LT(SortingLayer::layerValue(bg), SortingLayer::layerValue(fg));
    auto* r = GameObject::create("r")->addComponent<SpriteRenderer>();
    r->setSortingLayerName("Foreground");
    r->setSortingOrder(2500);
    EXPECT_EQ(r->sortingLayerName(), "Foreground");
    EXPECT_EQ(r->sortingLayerValue(), SortingLayer::layerValue(fg));
    // An unknown layer name drops the renderer to id 0, the default layer, even though it was on
    // another one before.
    r->setSortingLayerName("Nowhere");
    EXPECT_EQ(r->sortingLayerID(), 0);
    // Added layers last for one run only, so the restart leaves just the default.
    restart();
    EXPECT_EQ(SortingLayer::names(), std::vector<std::string>{"Default"});
}

}  // namespace
