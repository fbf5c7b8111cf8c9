/*
 * Builds navigation meshes from small scenes and checks points and paths against answers worked
 * out from the scene's measurements. The objects with modifiers come first, then buildNavMesh()
 * runs, and samplePosition() and calculatePath() are asked after that; one test calls nav::build()
 * on bare shapes instead. The mesh holds places for the agent's centre, so a prop grows and the
 * floor shrinks by the agent radius, which is 0.5 wherever room() made the surface. Failing
 * searches use a distance that stays inside the grown prop.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/nav/nav_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tilemap/grid.h"
#include "engine/tilemap/tilemap.h"
#include "nav_fixture.h"

namespace {

using namespace engine;
using nav_testing::distanceToBox;
using nav_testing::NavTest;

TEST_F(NavTest, PathsGoAroundAPropAndKeepTheRadiusFromItAndTheEdges) {
    room();
    // The wardrobe spans x -1 to 1 and y -6 to 4, and the floor ends at y 6. With the radius taken
    // off both sides of the gap, the agent's centre can pass between y 4.5 and 5.5.
    box("Wardrobe", {0, -1}, {2, 10}, 1);  // leaves a gap of 2 at the top
    surface_->buildNavMesh();
    ASSERT_TRUE(surface_->hasMesh());
    NavPath path;
    ASSERT_TRUE(surface_->calculatePath({-5, -3, 2}, {5, -3, 2}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // The straight line between the two points is blocked, so the path needs at least one bend
    // between its ends.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -5, 1e-3f);
    EXPECT_NEAR(path.corners.back().x, 5, 1e-3f);
    EXPECT_EQ(path.corners.front().z, 2);
    // Starts below the floor's lower edge at y -6, so the first sample replaces it.
    float top = -10;
    for (Vec2 p : samples(path.corners)) {
        EXPECT_GE(distanceToBox(p, {0, -1}, {2, 10}), kRadius - 1e-3f) << p.x << "," << p.y;
        EXPECT_LE(p.y, 6 - kRadius + 1e-3f);
        top = std::max(top, p.y);
    }
    EXPECT_GT(top, 4);  // it went through the gap above the wardrobe
}

TEST_F(NavTest, NotWalkableShapesCutInAnyOrderAndInAnyShape) {
    // The prop comes first here, and is a circle and a capsule.
    auto* stool = GameObject::create("Stool");
    // Radius 1 grown by 0.5 keeps the mesh 1.5 away from the origin, so the search of 1.2 below
    // finds nothing.
    stool->addComponent<CircleCollider2D>()->setRadius(1);
    stool->addComponent<NavModifier>()->setArea(1);
    auto* bench = GameObject::create("Bench");
    bench->transform()->setPosition({4, 2, 0});
    auto* capsule = bench->addComponent<CapsuleCollider2D>();
    capsule->setSize({1, 4});
    bench->addComponent<NavModifier>()->setArea(1);
    room();
    surface_->buildNavMesh();
    Vec3 hit;
    EXPECT_FALSE(surface_->samplePosition({0, 0, 0}, 1.2f, hit));
    EXPECT_FALSE(surface_->samplePosition({4, 2, 0}, 0.8f, hit));
    EXPECT_TRUE(surface_->samplePosition({0, -4, 0}, 0.1f, hit));
    NavPath path;
    // The straight line would pass the stool's centre at y 0.73 and the bench at y 1.45, so it
    // cuts through both props and the path has to bend round each.
    ASSERT_TRUE(surface_->calculatePath({-4, 0, 0}, {7, 2, 0}, path));
    for (Vec2 p : samples(path.corners)) {
        EXPECT_GE(Vec2::distance(p, {0, 0}), 1 + kRadius - 1e-3f);
        EXPECT_GE(distanceToBox(p, {4, 2}, {0, 3}), 0.5f + kRadius - 1e-3f);  // the capsule: its core and radius
    }
}

TEST_F(NavTest, TileMapCellsAndSpriteQuadsAreShapesToo) {
    auto* grid = GameObject::create("Grid");
    grid->addComponent<Grid>();
    auto* floor = GameObject::create("Floor");
    floor->transform()->setParent(grid->transform(), false);
    auto* map = floor->addComponent<Tilemap>();
    auto tile = std::make_shared<Tile>();
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 4; ++y) map->setTile({x, y, 0}, tile);
    // No area is set here: the modifier's default has to count as walkable for the first search to
    // succeed.
    floor->addComponent<NavModifier>();
    auto* rug = GameObject::create("Rug");
    rug->transform()->setPosition({5, 2, 0});
    // The rug's long sides are only 0.5 from its centre. The search of 0.9 therefore fails only if
    // the surface's default agent radius, left unchanged here, adds about 0.4 or more.
    rug->addComponent<SpriteRenderer>()->setSprite(Sprite::create(nullptr, {0, 0, 100, 200}));  // 1 x 2 units
    rug->addComponent<NavModifier>()->setArea(1);
    surface_ = GameObject::create("Surface")->addComponent<NavSurface2D>();
    surface_->buildNavMesh();
    Vec3 hit;
    EXPECT_TRUE(surface_->samplePosition({2, 2, 0}, 0.05f, hit));
    EXPECT_FALSE(surface_->samplePosition({5, 2, 0}, 0.9f, hit));
    EXPECT_FALSE(surface_->samplePosition({12, 2, 0}, 1.0f, hit));
}

TEST_F(NavTest, ModifiersLeftOutOrUnderAnotherObjectDoNotCount) {
    room();
    // Both props would cover the points searched below if they were built in: one is switched off
    // by its modifier, the other by its object being inactive.
    box("Ignored prop", {0, 0}, {4, 4}, 1)->getComponent<NavModifier>()->setIgnoreFromBuild(true);
    box("Hidden prop", {4, 0}, {2, 2}, 1)->setActive(false);
    surface_->buildNavMesh();
    Vec3 hit;
    EXPECT_TRUE(surface_->samplePosition({0, 0, 0}, 0.05f, hit));
    EXPECT_TRUE(surface_->samplePosition({4, 0, 0}, 0.05f, hit));

    // Collecting children only: the room's floor is not under this surface.
    auto* own = GameObject::create("Own surface");
    auto* local = own->addComponent<NavSurface2D>();
    // The room's floor covers the origin, yet this surface must find nothing there, because it
    // gathers shapes from its own children.
    local->setCollectObjects(CollectObjects::Children);
    box("Own floor", {30, 0}, {4, 4}, 0)->transform()->setParent(own->transform(), true);
    local->buildNavMesh();
    EXPECT_TRUE(local->samplePosition({30, 0, 0}, 0.05f, hit));
    EXPECT_FALSE(local->samplePosition({0, 0, 0}, 1.0f, hit));
}

TEST_F(NavTest, BadShapesAreSkippedWithAWarningNamingTheirObject) {
    room();
    auto* line = GameObject::create("Broken line");
    // Three outlines that cannot be cut out: two points, three points on one line, and a corner
    // that is not a number. The build has to go on past them and still make a mesh from the floor.
    line->addComponent<PolygonCollider2D>()->setPoints({{0, 0}, {2, 0}});
    line->addComponent<NavModifier>()->setArea(1);
    auto* flat = GameObject::create("Flat prop");
    flat->addComponent<PolygonCollider2D>()->setPoints({{0, 0}, {1, 0}, {2, 0}});
    flat->addComponent<NavModifier>()->setArea(1);
    auto* lost = GameObject::create("Lost prop");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    lost->addComponent<PolygonCollider2D>()->setPoints({{0, 0}, {nan, 1}, {1, 1}});
    lost->addComponent<NavModifier>()->setArea(1);
    // Capturing starts after the scene is made, so the counts below cover the build.
    Log::Capture log;
    surface_->buildNavMesh();
    EXPECT_EQ(log.count(LogLevel::Warning, "Flat prop"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "Lost prop"), 1);
    EXPECT_TRUE(surface_->hasMesh());
    Vec3 hit;
    EXPECT_TRUE(surface_->samplePosition({0.5f, 0.5f, 0}, 0.05f, hit));
}

TEST_F(NavTest, NoWalkableShapeGivesAnEmptyMeshAndAWarning) {
    box("Prop", {0, 0}, {2, 2}, 1);
    surface_ = GameObject::create("Surface")->addComponent<NavSurface2D>();
    Log::Capture log;
    surface_->buildNavMesh();
    EXPECT_FALSE(surface_->hasMesh());
    EXPECT_EQ(log.count(LogLevel::Warning, "no walkable shape"), 1);
    Vec3 hit;
    NavPath path;
    EXPECT_FALSE(surface_->samplePosition({0, 0, 0}, 10, hit));
    EXPECT_FALSE(surface_->calculatePath({0, 0, 0}, {1, 1, 0}, path));
    // A failed calculatePath() still writes to the path: its status becomes Invalid.
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
}

TEST(NavBuild, AVeryLargeAreaCoarsensTheVoxels) {
    nav::BuildInput input;
    input.voxelSize = 0.1f;
    // The square is 40 units wide, so voxels of 0.1 would give 400 x 400 = 160000, four times this
    // limit. Doubling the size to 0.2 gives 200 x 200, which just fits, hence the lower bound
    // checked below.
    input.maxVoxels = 200.0 * 200.0;
    input.shapes.push_back({{{{0, 0}, {40, 0}, {40, 40}, {0, 40}}}, true});
    nav::BuildResult r = nav::build(input);
    ASSERT_TRUE(r.mesh);
    EXPECT_GE(r.voxelSize, 0.2f);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("coarsened"), std::string::npos);
}

TEST_F(NavTest, APolygonColliderWithoutPointsTakesItsSpritesQuad) {
    auto* prop = GameObject::create("Chair-4");
    prop->transform()->setPosition({3, 1, 0});
    prop->addComponent<SpriteRenderer>()->setSprite(Sprite::create(nullptr, {0, 0, 200, 100}));  // 2 x 1 units
    // The collider gets no points of its own. The quad round (3, 1) spans x 2 to 4 and y 0.5 to
    // 1.5, so 3.9 is inside and 4.1 is outside.
    auto* collider = prop->addComponent<PolygonCollider2D>();
    EXPECT_EQ(collider->points().size(), 4u);
    EXPECT_TRUE(collider->overlapPoint({3.9f, 1.4f}));
    EXPECT_FALSE(collider->overlapPoint({4.1f, 1}));
    // And so it blocks walking.
    prop->addComponent<NavModifier>()->setArea(1);
    room();
    surface_->buildNavMesh();
    Vec3 hit;
    // The quad's nearest edge is 0.5 from its centre and the agent radius adds 0.5, so the closest
    // walkable point is 1.0 away.
    EXPECT_FALSE(surface_->samplePosition({3, 1, 0}, 0.9f, hit));
}

}  // namespace
