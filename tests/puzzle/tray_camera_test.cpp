/*
 * Checks how tray pieces are packed into rows and laid out, and how the camera frames the board.
 * The packer cases need no scene: they build simulations from bare cells and compare widths and
 * positions with worked numbers. The framing case sets up a canvas, a target and a camera by hand,
 * and the last case opens a whole stage to see the tray, the board and the camera together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Camera/CameraFitRectTransform.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockPacker.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/BlockSimulation.h"
#include "engine/ui/ui.h"
#include "roomsort_fixture.h"

using namespace roomsort_test;

namespace {

// A view-less piece of a given span: widths 2.42 per column step, heights 1.87 per row step.
struct Span {
    int columns;
    int rows;
};

// Two cells at opposite corners are enough to give a piece its span: {2, 1} puts them at row 0,
// column 0 and row 1, column 2, for a size of 4.84 by 1.87. Add takes raw pointers, so the
// caller's vector owns the cells and has to be kept next to the pieces.
std::vector<BlockSimulation> Pieces(const std::vector<Span>& spans, std::vector<std::unique_ptr<BlockCellMaster>>& cells) {
    std::vector<BlockSimulation> out;
    for (const Span& s : spans) {
        BlockMaster room;
        for (Coordinate c : {Coordinate{0, 0}, Coordinate{s.rows, s.columns}}) {
            auto& cell = cells.emplace_back(std::make_unique<BlockCellMaster>());
            cell->Value = 1;
            cell->I = c.I;
            cell->J = c.J;
            room.Add(cell.get());
        }
        out.emplace_back(room, 1.1f);
    }
    return out;
}

std::vector<std::vector<float>> Widths(const std::vector<std::vector<BlockSimulation*>>& rows) {
    std::vector<std::vector<float>> out;
    for (const auto& row : rows) {
        out.emplace_back();
        // Rounding to two places removes the float error of the computed sizes, so that 2.42 and
        // 4.84 can be compared for equality with the literals in the table.
        for (auto* b : row) out.back().push_back(std::round(b->Size().x * 100) / 100);
    }
    return out;
}

TEST(BlockPackerTest, RowsOfOneOrTwoWidestFirst) {
    struct Case {
        std::vector<Span> spans;
        float target;
        std::vector<std::vector<float>> rows;
    };
    // Two pieces of 2.42 make 4.84, which fits 6.72 but not 4.8, so the second case gets single
    // rows. A 4.84 and a 2.42 piece make 7.26: too wide for 6.72, yet allowed when the target is
    // 7.26 too. So the limit counts the widths without a gap, and the wide piece leads although it
    // is second in the list.
    const std::vector<Case> cases = {
        {{{1, 1}, {1, 1}, {1, 1}, {1, 1}}, 6.72f, {{2.42f, 2.42f}, {2.42f, 2.42f}}},
        {{{1, 1}, {1, 1}, {1, 1}, {1, 1}}, 4.8f, {{2.42f}, {2.42f}, {2.42f}, {2.42f}}},
        {{{1, 1}, {2, 1}, {1, 1}}, 6.72f, {{4.84f}, {2.42f, 2.42f}}},
        {{{1, 1}, {2, 1}, {1, 1}}, 7.26f, {{4.84f, 2.42f}, {2.42f}}},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<BlockCellMaster>> cells;
        auto pieces = Pieces(c.spans, cells);
        std::vector<BlockSimulation*> items;
        // The packer works on pointers into pieces, so that vector must not grow or move while the
        // rows are in use.
        for (auto& p : pieces) items.push_back(&p);
        EXPECT_EQ(Widths(BlockPacker::PackBlocks(std::span<BlockSimulation* const>(items), c.target)), c.rows) << c.target;
    }
}

TEST(BlockPackerTest, TheTrayLayoutOfTheWorkedExample) {
    std::vector<std::unique_ptr<BlockCellMaster>> cells;
    // Widths 4.84, 2.42 (3.74 tall), 2.42 in list order.
    auto pieces = Pieces({{2, 1}, {1, 2}, {1, 1}}, cells);
    std::vector<BlockSimulation*> items;
    for (auto& p : pieces) items.push_back(&p);
    const auto rows = BlockPacker::PackBlocks(std::span<BlockSimulation* const>(items), 6.72f);
    // The rows hang from y = -4.8 and are centred on x = 0.55, with 0.75 between neighbours both
    // ways. Row one is 1.87 tall, so its centre is -4.8 - 0.935 = -5.735. Row two starts at -4.8 -
    // 1.87 - 0.75 = -7.42 and is as tall as its tallest piece, 3.74, which puts both centres at
    // -9.29. Each piece of the pair is (2.42 + 0.75) / 2 = 1.585 off the centre line.
    BlockPacker::LayoutRows(
        rows, {0.55f, -4.8f}, 0.75f, [](BlockSimulation* b) { return b->Size(); },
        [](BlockSimulation* b, engine::Vec3 at) { b->SetPosition(at); });
    EXPECT_NEAR(pieces[0].Position().x, 0.55f, 1e-4f);
    EXPECT_NEAR(pieces[0].Position().y, -5.735f, 1e-4f);
    EXPECT_NEAR(pieces[1].Position().x, 0.55f - 1.585f, 1e-4f);
    EXPECT_NEAR(pieces[1].Position().y, -9.29f, 1e-4f);
    EXPECT_NEAR(pieces[2].Position().x, 0.55f + 1.585f, 1e-4f);
    EXPECT_NEAR(pieces[2].Position().y, -9.29f, 1e-4f);
    // The inner edges of a pair are 0.75 apart.
    EXPECT_NEAR((pieces[2].Position().x - 1.21f) - (pieces[1].Position().x + 1.21f), 0.75f, 1e-4f);
}

using CameraFitTest = testing_support::EngineTest;

TEST_F(CameraFitTest, TheWorkedFramingExample) {
    engine::RectTransform* canvas = engine::ui::createUIObject("Canvas");
    canvas->setSizeDelta({10, 20});
    engine::RectTransform* target = engine::ui::createUIObject("Target");
    target->setSizeDelta({10, 14});
    target->setAnchoredPosition({0, 3});
    engine::GameObject* go = engine::GameObject::create("Camera");
    auto* camera = go->addComponent<engine::Camera>();
    camera->setOrthographic(true);
    camera->setAspect(0.5f);
    auto* fit = go->addComponent<CameraFitRectTransform>();
    // The board's width of 6 has to fill the target's 10 canvas units, a scale of 0.6, so the
    // whole 10 by 20 canvas shows 6 by 12. The target is then 14 * 0.6 = 8.4 high, enough for the
    // board's 8, so the width decides. The target sits 3 units above the canvas centre, hence the
    // camera goes 3 * 0.6 = 1.8 below the board's centre.
    fit->Fit(*camera, *canvas, *target, engine::Bounds({0, 0, 0}, {6, 8, 0}), {0.5f, 0.5f});
    EXPECT_NEAR(2 * camera->orthographicSize() * camera->aspect(), 6, 1e-4f);
    EXPECT_NEAR(2 * camera->orthographicSize(), 12, 1e-4f);
    EXPECT_NEAR(go->transform()->position().x, 0, 1e-4f);
    EXPECT_NEAR(go->transform()->position().y, -1.8f, 1e-4f);
}

class TrayTest : public RoomSortTest {};

TEST_F(TrayTest, TheTraySitsUnderTheBoardAndTheLevelCompleteRaisesTheCamera) {
    // Room 1 covers three columns, room 3 two, and rooms 2 and 4 one each, so piece 1 is the
    // widest and must open the first row.
    Levels({{StageText({{{1, ""}, {1, ""}, {1, ""}, {2, ""}}, {{3, ""}, {3, ""}, {4, ""}, {2, ""}}})}});
    Open();
    const engine::Bounds g = grid().gridBounds();
    const float top = g.center.y - g.extents.y - tray().offsetToGrid();
    // The widest piece opens the first row, on the board's centre line, half its height down.
    Block& wide = piece(1);
    EXPECT_NEAR(wide.transform()->position().x, g.center.x, 1e-3f);
    EXPECT_NEAR(wide.transform()->position().y, top - wide.size().y / 2, 1e-3f);
    EXPECT_EQ(wide.cachedStart(), wide.transform()->position());
    // Tray bounds hold every piece's bounds.
    const engine::Bounds all = tray().blockBounds();
    for (Block* b : tray().blocks()) {
        const engine::Bounds own = b->GetBounds();
        EXPECT_LE(all.min().x, own.min().x + 1e-4f);
        EXPECT_LE(all.min().y, own.min().y + 1e-4f);
        EXPECT_GE(all.max().x, own.max().x - 1e-4f);
        EXPECT_GE(all.max().y, own.max().y - 1e-4f);
    }
    // The size is kept from before the event, because the camera may move to the board's centre
    // but must not zoom.
    const float size = camera().orthographicSize();
    Korbit::StaticBus<Game::EventLevelComplete>::Post(Game::EventLevelComplete{{}, false});
    seconds(0.4f);
    EXPECT_NEAR(camera().transform()->position().y, grid().gridBounds().center.y, 1e-3f);
    EXPECT_FLOAT_EQ(camera().orthographicSize(), size);
}

}  // namespace
