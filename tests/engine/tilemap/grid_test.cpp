/*
 * Checks how Grid and Tilemap turn world points into integer cells and cells back into world
 * corners and centres. A point is taken into local space through the whole transform, divided by
 * the cell size and rounded down on each axis; the way back multiplies and applies the transform.
 * Cells are compared exactly and positions with a small tolerance. The last test checks the
 * half-open range of BoundsInt, which needs no engine.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/tilemap/grid.h"
#include "engine/tilemap/tilemap.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

// Rotation and scaling leave small rounding errors in float coordinates, hence a tolerance and not
// equality.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class GridTest : public EngineTest {};

TEST_F(GridTest, ConversionsFollowTheWholeTransform) {
    struct Case {
        const char* what;
        Vec3 parentPosition, position, euler, scale, cellSize;
        Vec3 point;
        Vec3Int cell;
        Vec3 corner, centre;  // of `cell`, in world space
    };
    // Cells round down, not towards zero. In the "cell size" row 1.3 / 0.5 = 2.6 gives 2 and -0.1
    // / 0.25 = -0.4 gives -1. In the rotated row the quarter turn takes local (2.5, 0.5) to world
    // (-0.5, 2.5), so that point is in cell (2, 0).
    const Case cases[] = {
        {"plain", {}, {}, {}, {1, 1, 1}, {1, 1, 0}, {2.5f, 3.5f, 7}, {2, 3, 0}, {2, 3, 0}, {2.5f, 3.5f, 0}},
        {"negative floors", {}, {}, {}, {1, 1, 1}, {1, 1, 0}, {-0.2f, -1.0f, 0}, {-1, -1, 0}, {-1, -1, 0}, {-0.5f, -0.5f, 0}},
        {"moved", {}, {10, -4, 2}, {}, {1, 1, 1}, {1, 1, 0}, {10.5f, -4.5f, 0}, {0, -1, 0}, {10, -5, 2}, {10.5f, -4.5f, 2}},
        {"rotated a quarter", {}, {}, {0, 0, 90}, {1, 1, 1}, {1, 1, 0}, {-0.5f, 2.5f, 0}, {2, 0, 0}, {0, 2, 0}, {-0.5f, 2.5f, 0}},
        {"scaled", {}, {}, {}, {2, 0.5f, 1}, {1, 1, 0}, {3, 0.75f, 0}, {1, 1, 0}, {2, 0.5f, 0}, {3, 0.75f, 0}},
        {"cell size", {}, {}, {}, {1, 1, 1}, {0.5f, 0.25f, 0}, {1.3f, -0.1f, 0}, {2, -1, 0}, {1, -0.25f, 0}, {1.25f, -0.125f, 0}},
        {"under a moved parent", {5, 5, 0}, {1, 0, 0}, {}, {1, 1, 1}, {1, 1, 0}, {6.2f, 4.9f, 0}, {0, -1, 0}, {6, 4, 0}, {6.5f, 4.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* parent = GameObject::create("Parent");
        parent->transform()->setPosition(c.parentPosition);
        auto* go = GameObject::create("Grid");
        go->transform()->setParent(parent->transform(), false);
        go->transform()->setLocalPosition(c.position);
        go->transform()->setLocalEulerAngles(c.euler);
        go->transform()->setLocalScale(c.scale);
        auto* grid = go->addComponent<Grid>();
        grid->setCellSize(c.cellSize);
        EXPECT_EQ(grid->worldToCell(c.point), c.cell);
        expectNear(grid->cellToWorld(c.cell), c.corner);
        expectNear(grid->getCellCenterWorld(c.cell), c.centre);
        // The centre of a cell lies in that cell.
        EXPECT_EQ(grid->worldToCell(grid->getCellCenterWorld(c.cell)), c.cell);
    }
}

TEST_F(GridTest, CentresLieInTheGridPlaneAndAThickGridCentresInDepth) {
    auto* grid = GameObject::create("Grid")->addComponent<Grid>();
    // The default cell has no depth, so the centre stays at z 0 even for layer 3. With a depth of
    // 2, below, it is (3 + 0.5) * 2 = 7.
    expectNear(grid->getCellCenterLocal({1, 2, 3}), {1.5f, 2.5f, 0});
    grid->setCellSize({1, 1, 2});
    expectNear(grid->getCellCenterLocal({1, 2, 3}), {1.5f, 2.5f, 7});
    EXPECT_EQ(grid->worldToCell({0, 0, -0.5f}), (Vec3Int{0, 0, -1}));
}

TEST_F(GridTest, AZeroCellSizeGivesCellZeroAndWarnsOnce) {
    Log::Capture log;
    auto* grid = GameObject::create("Flat")->addComponent<Grid>();
    // x has no size to divide by, so its cell is 0 for any point, while y still works: 2.5 gives 2
    // and -2.5 gives -3. Two conversions give one warning, which names the object.
    grid->setCellSize({0, 1, 0});
    EXPECT_EQ(grid->worldToCell({5.5f, 2.5f, 0}), (Vec3Int{0, 2, 0}));
    EXPECT_EQ(grid->worldToCell({-3, -2.5f, 0}), (Vec3Int{0, -3, 0}));
    EXPECT_EQ(log.count(LogLevel::Warning, "Flat"), 1);
    grid->setCellSize({1, 1, 0});
    // A zero scale has no inverse, so the point cannot be taken into local space; the result must
    // be cell zero and not a cast of infinity or NaN.
    grid->transform()->setLocalScale({0, 0, 0});
    EXPECT_EQ(grid->worldToCell({3, 3, 0}), (Vec3Int{0, 0, 0}));
}

TEST_F(GridTest, ATileMapUsesItsOwnTransformAndTheGridsCells) {
    auto* go = GameObject::create("Grid");
    go->transform()->setPosition({2, 0, 0});
    go->addComponent<Grid>()->setCellSize({0.5f, 0.5f, 0});
    auto* child = GameObject::create("Map");
    child->transform()->setParent(go->transform(), false);
    child->transform()->setLocalPosition({0, 1, 0});
    auto* map = child->addComponent<Tilemap>();
    EXPECT_EQ(map->layoutGrid(), go->getComponent<Grid>());
    // The map's origin is at (2, 1): (2.6 - 2) / 0.5 = 1.2 gives 1, and (0.9 - 1) / 0.5 = -0.2
    // gives -1. With the grid's own origin, y would come out as 1.
    EXPECT_EQ(map->worldToCell({2.6f, 0.9f, 0}), (Vec3Int{1, -1, 0}));
    expectNear(map->getCellCenterWorld({1, -1, 0}), {2.75f, 0.75f, 0});
    expectNear(map->cellToWorld({1, -1, 0}), {2.5f, 0.5f, 0});
}

TEST(BoundsIntTest, MinMaxAndContainsWithNegativeSizes) {
    // Position first, then size. With y at 3 and a size of -2 the range runs from 1 to 3; the
    // lower edge is inside and the upper edge is not, so y 1 is contained and y 3 is not.
    BoundsInt b{{2, 3, 0}, {2, -2, 1}};
    EXPECT_EQ(b.min(), (Vec3Int{2, 1, 0}));
    EXPECT_EQ(b.max(), (Vec3Int{4, 3, 1}));
    EXPECT_TRUE(b.contains({3, 2, 0}));
    EXPECT_TRUE(b.contains({2, 1, 0}));
    EXPECT_FALSE(b.contains({4, 2, 0}));
    EXPECT_FALSE(b.contains({3, 3, 0}));
    EXPECT_FALSE(b.contains({3, 2, 1}));
    // A size of 0 on one axis leaves no z with 0 <= z < 0, so the box contains nothing.
    EXPECT_FALSE((BoundsInt{{0, 0, 0}, {3, 3, 0}}).contains({1, 1, 0}));
}

}  // namespace
