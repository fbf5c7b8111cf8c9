#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas.h"

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockSizeFitter.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockSortingOrder.h"
#include "roomsort_fixture.h"

using namespace roomsort_test;

namespace {

class PiecesTest : public RoomSortTest {};

bool Near(engine::Vec3 a, engine::Vec3 b, float eps = 1e-4f) {
    return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}

TEST_F(PiecesTest, CornersPlaceholdersAndTheTopLeftPoint) {
    // Room 1 is an L with its corner cell (0,1) missing; room 2 has no cell at its origin (0,2).
    Levels({{StageText({{{1, ""}, {3, ""}, {2, ""}}, {{1, ""}, {1, ""}, {2, ""}}, {{4, ""}, {2, ""}, {2, ""}}})}});
    Open();
    Block& l = piece(1);
    EXPECT_EQ(l.cellMin()->master()->Coord(), (Coordinate{1, 0}));
    EXPECT_FALSE(l.cellMin()->master()->IsInValid);
    EXPECT_EQ(l.cellMax()->master()->Coord(), (Coordinate{0, 1}));
    EXPECT_TRUE(l.cellMax()->master()->IsInValid);
    EXPECT_FALSE(l.cellMax()->shown());
    EXPECT_EQ(l.cellMax()->gameObject()->name(), "CellMax (0,1)");
    EXPECT_EQ(l.cellMin()->gameObject()->name(), "CellMin (1,0)");
    EXPECT_EQ(l.cells().size(), 3u);
    EXPECT_EQ(l.OriginCoord(), (Coordinate{0, 0}));
    // The top-left point is the centre of cell (0,0) of the piece, which is real here.
    EXPECT_TRUE(Near(l.TopLeftPos(), l.TryGetCellByCoord({0, 0})->transform()->position()));
    // The corners' midpoint is the piece's own position.
    EXPECT_TRUE(Near(l.center(), l.transform()->position()));
    // The label of a two-column piece is not turned.
    EXPECT_NEAR(l._textTransform->localEulerAngles().z, 0, 1e-3f);
}

TEST_F(PiecesTest, APieceWithoutACellAtItsOriginSnapsThatCornerOntoTheAnchor) {
    // Room 2 holds (0,1), (1,0), (1,1): its origin (0,0) is not one of its cells.
    Levels({{StageText({{{1, ""}, {2, ""}}, {{2, ""}, {2, ""}}})}});
    Open();
    Block& p = piece(2);
    EXPECT_EQ(p.OriginCoord(), (Coordinate{0, 0}));
    EXPECT_EQ(p.TryGetCellByCoord({0, 0}), nullptr);
    BlockCell* anchor = grid().cellDict().TryGet(0, 0);
    p.SnapTo(*anchor);
    EXPECT_TRUE(Near(p.TopLeftPos(), anchor->transform()->position()));
    EXPECT_TRUE(Near(p.TryGetCellByCoord({1, 1})->transform()->position(), grid().cellDict().TryGet(1, 1)->transform()->position()));
}

TEST_F(PiecesTest, ColliderSizesFollowTheCornerSpan) {
    struct Case {
        std::vector<std::vector<C>> rows;
        int room;
        engine::Vec2 size;
        float boundsWidth;
    };
    const std::vector<Case> cases = {
        {{{{1, ""}, {2, ""}}}, 1, {2.42f, 1.87f}, 1.2f},
        {{{{1, ""}, {1, ""}}}, 1, {2.42f, 1.87f}, 2.3f},
        {{{{1, ""}, {1, ""}, {1, ""}}}, 1, {4.84f, 1.87f}, 3.4f},
        {{{{1, ""}}, {{1, ""}}}, 1, {2.42f, 1.87f}, 1.2f},
        {{{{1, ""}}, {{1, ""}}, {{1, ""}}}, 1, {2.42f, 3.74f}, 1.2f},
    };
    for (const auto& c : cases) {
        Levels({{StageText(c.rows)}});
        Open();
        const engine::Vec2 size = piece(c.room).size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        // Bounds: a one-cell span is 1.2 wide, each further column adds a cell.
        EXPECT_NEAR(piece(c.room).GetBounds().size().x, c.boundsWidth, 1e-3f);
    }
}

TEST_F(PiecesTest, LabelsByCentreAndByTwoCells) {
    const std::string names =
        R"("1":{"Name":"Living Room","Center":false,"Coord1":{"I":0,"J":0},"Coord2":{"I":0,"J":2}},)"
        R"("2":{"Name":"Tall Hall","Center":false,"Coord1":{"I":1,"J":0},"Coord2":{"I":2,"J":0}},)"
        R"("3":{"Name":"Bath"})";
    Levels({{StageText({{{1, ""}, {1, ""}, {1, ""}}, {{2, ""}, {3, ""}, {-1, ""}}, {{2, ""}, {-1, ""}, {-1, ""}}}, names)}});
    Open();
    // Along a row: flat, one line, halfway between the two cells.
    Block& row = piece(1);
    EXPECT_EQ(row._textName->text(), "Living Room");
    EXPECT_NEAR(row._textTransform->localEulerAngles().z, 0, 1e-3f);
    EXPECT_TRUE(Near(row._textTransform->position(),
                     (row.TryGetCellByCoord({0, 0})->transform()->position() + row.TryGetCellByCoord({0, 2})->transform()->position()) * 0.5f));
    // Along a column: turned a quarter.
    Block& column = piece(2);
    EXPECT_EQ(column._textName->text(), "Tall Hall");
    EXPECT_NEAR(column._textTransform->localEulerAngles().z, 90, 1e-3f);
    // Centred on a one-cell piece: turned, words on lines.
    Block& one = piece(3);
    EXPECT_EQ(one._textName->text(), "Bath");
    EXPECT_NEAR(one._textTransform->localEulerAngles().z, 90, 1e-3f);
}

TEST_F(PiecesTest, LiftingRaisesEverySpriteAndTheLabelByAThousand) {
    Levels({{StageText({{{1, "R"}, {2, ""}}})}});
    Open();
    Block& p = piece(1);
    auto* floor = p.cells().front()->_floorRenderer.get();
    const int before = floor->sortingOrder();
    const int label = p._textName->canvas()->sortingOrder();
    p.sortingOrder()->SetHeighest(true);
    p.sortingOrder()->SetHeighest(true);
    EXPECT_EQ(floor->sortingOrder(), before + 1000);
    EXPECT_EQ(p._textName->canvas()->sortingOrder(), label + 1000);
    // A door hidden at the time still rises with the rest.
    EXPECT_EQ(p.cells().front()->_doorInsideDown->_sprColor->sortingOrder() % 1000, 4);
    p.sortingOrder()->SetHeighest(false);
    EXPECT_EQ(floor->sortingOrder(), before);
}

TEST_F(PiecesTest, TheHintPulsesThePieceAndHighlightsItsPlaceUntilADrop) {
    Levels({{StageText({{{1, ""}, {2, ""}}})}});
    Open();
    Korbit::StaticBus<EventBlockHighlight>::Post(EventBlockHighlight{{}, &wrapper(2)});
    EXPECT_TRUE(piece(2).tweenScale().isActive());
    EXPECT_FALSE(piece(1).tweenScale().isActive());
    BlockCell* place = grid().cellDict().TryGet(0, 1);
    EXPECT_TRUE(place->isHighlight());
    seconds(0.25f);
    EXPECT_NEAR(piece(2).transform()->localScale().x, 1.1f, 0.02f);
    // A release keeps the forced highlight; a drop on the board ends it and the pulse.
    Korbit::StaticBus<Game::EventTouchUp>::Post();
    EXPECT_TRUE(place->isHighlight());
    Solve(1);
    EXPECT_FALSE(place->isHighlight());
    EXPECT_FALSE(piece(2).tweenScale().isActive());
    EXPECT_FLOAT_EQ(piece(2).transform()->localScale().x, 1.0f);
}

TEST_F(PiecesTest, WarningsRecolourTheDoorsAndTheReleaseClearsThem) {
    Levels({{StageText({{{1, "R"}, {2, ""}}})}});
    Open();
    BlockCell* cell = piece(2).cells().front();
    Korbit::StaticBus<EventDoorNotMatch>::Post(EventDoorNotMatch{{0, 0}, {0, 1}});
    EXPECT_TRUE(cell->isWarning());
    EXPECT_EQ(cell->_doorInsideLeft->_sprColor->color(), cell->_warningColor);
    EXPECT_FALSE(cell->_doorInsideLeft->_goMask->activeSelf());
    Korbit::StaticBus<Game::EventTouchUp>::Post();
    EXPECT_FALSE(cell->isWarning());
    // With the flag cleared the doors highlight again on the next match.
    Korbit::StaticBus<EventDoorMatch>::Post(EventDoorMatch{{0, 0}, {0, 1}});
    EXPECT_EQ(cell->_doorInsideLeft->_sprColor->color(), cell->_highlightColor);
    EXPECT_TRUE(cell->_doorInsideLeft->_goMask->activeSelf());
}

}  // namespace
