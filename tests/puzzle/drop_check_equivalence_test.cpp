/*
 * Compares the board's own drop check with a literal reference version of it over one measured
 * drag. Both runs open the same stage, place the same pieces and move the held piece along the
 * same path. For every frame they record the posted events, the target cells and the anchor, and
 * the two recordings must match frame by frame.
 */
#include <gtest/gtest.h>

#include "roomsort_fixture.h"
#include "support/literal_drop_check.h"

using namespace roomsort_test;

namespace {

// The defaulted comparison covers all three fields, so the order of the events and of the target
// cells counts too.
struct Frame {
    std::vector<Posted> posted;
    std::vector<Coordinate> target;
    // (-1,-1) stands for no anchor, as no cell of the plan has it.
    Coordinate anchor{-1, -1};
    bool operator==(const Frame&) const = default;
};

class DropCheckEquivalenceTest : public RoomSortTest {
protected:
    // The measured drag, frame by frame, through one of the two checks.
    template <class Check>
    std::vector<Frame> Drag(Check check) {
        // Each run opens the stage afresh, so the second does not start from what the first left
        // on the board.
        Levels({{literal_check::EightByEightStage()}});
        Open();
        // These pieces go through the board's own check in both runs; only the held piece uses the
        // check passed in.
        for (int id : literal_check::kPlaced) {
            piece(id).transform()->setPosition(wrapper(id).transform()->position());
            grid().CheckDropable(piece(id));
            grid().OnTouchUp(&piece(id));
        }
        Block& held = piece(literal_check::kHeld);
        Block::Selected() = &held;
        std::vector<Frame> frames;
        for (const engine::Vec3& at : literal_check::DragPath(grid().origin(), Game::FactoryRoomSort::cellSize())) {
            held.transform()->translate(at - held.TopLeftPos());
            // Keeps only this frame's events in the record.
            posted.clear();
            auto [target, anchor] = check(held);
            Frame f{posted, {}, anchor ? anchor->GetCoord() : Coordinate{-1, -1}};
            for (BlockCell* c : target) f.target.push_back(c->GetCoord());
            frames.push_back(f);
        }
        return frames;
    }
};

TEST_F(DropCheckEquivalenceTest, TheBoardDecidesAndPostsAsTheLiteralCheckEveryFrame) {
    const auto board = Drag([this](Block& held) {
        grid().CheckDropable(held);
        return std::pair{grid().validCells(), grid().closestCell()};
    });
    std::unique_ptr<literal_check::LiteralDropCheck> literal;
    const auto reference = Drag([this, &literal](Block& held) {
        // Built on the first frame, because the grid of this run exists only once Drag has opened
        // the stage.
        if (!literal) literal = std::make_unique<literal_check::LiteralDropCheck>(grid());
        literal->CheckDropable(held);
        return std::pair{literal->validCells(), literal->closestCell()};
    });
    ASSERT_EQ(board.size(), reference.size());
    int targets = 0, outside = 0, doors = 0;
    for (std::size_t k = 0; k < board.size(); ++k) {
        // Not fatal, so one run lists every frame that differs.
        EXPECT_EQ(board[k], reference[k]) << "frame " << k;
        targets += !board[k].target.empty();
        for (const auto& p : board[k].posted) {
            outside += p.name == "OutsideGrid";
            doors += p.name == "DoorMatch" || p.name == "DoorNotMatch";
        }
    }
    // The drag goes through every kind of frame.
    EXPECT_GT(targets, 0);
    EXPECT_GT(outside, 0);
    EXPECT_GT(doors, 0);
}

}  // namespace
