/*
 * Drives a looping scroll list whose cells remember the index they were last filled with, and
 * checks which indexes are in view, where they sit and how many cell objects exist. makeList
 * builds the view, its content, the list and the adapter, then steps one frame so that the first
 * fill is done when it returns. As cells come into view the adapter writes their index into them,
 * and visible() compares that with the list's own map. The tests then move or refill the list and
 * read it again through the list_ pointer, which each makeList call replaces.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "_GAME/Scripts/Logic/ScrollRectLoop/ScrollRectLoop.h"
#include "_GAME/Scripts/Logic/ScrollRectLoop/ScrollRectLoopPrefab.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace {

// Remembers which index each cell shows.
class NumberedCell : public engine::Component {
public:
    // -1 marks a cell that was never filled, which cannot pass for a real index.
    int index = -1;
};

// A list of `count` cells that records every fill.
class NumberedList : public Game::ScrollRectLoopPrefab {
public:
    int count = 0;
    std::vector<int> filled;
    void ProvideData(engine::Transform* target, int index) override {
        // Kept in call order with repeats, so back() is the latest index the list asked for.
        filled.push_back(index);
        target->gameObject()->getComponent<NumberedCell>()->index = index;
    }

protected:
    int _count() const override { return count; }
};

class ScrollLoopTest : public testing_support::EngineTest {
protected:
    ScrollLoopTest() { engine::Log::setEcho(false); }

    // A view of `view` units over `count` cells of `cell` units, scrolling vertically or not.
    NumberedList* makeList(int count, engine::Vec2 view, engine::Vec2 cell, bool vertical, int columns = 1) {
        // The size is captured by value because the template's builder runs again for cells made
        // later, after this function has returned.
        cellTemplate_ = std::make_shared<engine::Template>("Test/Cell", [cell](engine::GameObject& root) {
            root.addComponent<engine::RectTransform>()->setSizeDelta(cell);
            root.addComponent<NumberedCell>();
        });
        engine::Canvas* canvas = engine::ui::createCanvas("Canvas");
        engine::RectTransform* rect = engine::ui::createUIObject("List", canvas->transform());
        rect->setSizeDelta(view);
        engine::RectTransform* content = engine::ui::createUIObject("Content", rect);
        list_ = rect->gameObject()->addComponent<Game::ScrollRectLoop>();
        list_->setContent(content);
        list_->setHorizontal(!vertical);
        list_->setVertical(vertical);
        list_->contentConstraintCount = columns;
        auto* adapter = rect->gameObject()->addComponent<NumberedList>();
        adapter->count = count;
        // Count and template have to be in place before the step below, in which the adapter
        // starts; without a template it fails to start.
        adapter->_prefab = cellTemplate_;
        step();
        return adapter;
    }
    std::set<int> visible() const {
        std::set<int> out;
        for (auto& [index, cell] : list_->visibleCells()) {
            // A recycled cell that was not filled again would still carry its old index and fail
            // here.
            EXPECT_EQ(cell->getComponent<NumberedCell>()->index, index);
            out.insert(index);
        }
        return out;
    }
    // Counts inactive objects too, so cells waiting in the pool are included.
    int copies() const { return static_cast<int>(engine::findObjectsOfType<NumberedCell>(true).size()); }

    std::shared_ptr<engine::Template> cellTemplate_;
    Game::ScrollRectLoop* list_ = nullptr;
};

TEST_F(ScrollLoopTest, MakesOnlyTheCellsInView) {
    makeList(100, {400, 300}, {400, 100}, true);
    EXPECT_EQ(visible(), (std::set<int>{0, 1, 2}));
    // 300 units hold three cells of 100. The fourth would start exactly at the view's end and is
    // not made.
    EXPECT_EQ(copies(), 3);
    EXPECT_FLOAT_EQ(list_->content()->rect().height, 10000);
}

TEST_F(ScrollLoopTest, LaysOutGridLinesWithSpacingAndPadding) {
    NumberedList* adapter = nullptr;
    cellTemplate_.reset();
    adapter = makeList(10, {340, 250}, {100, 100}, true, 3);
    list_->spacing = {20, 20};
    list_->padding = {10, 10, 10, 10};
    // The first fill happened in makeList without spacing or padding, so the changes need a refill
    // to take effect.
    list_->RefillCells();
    // Lines at 10, 130, 250: the third starts at the view's end.
    EXPECT_EQ(visible(), (std::set<int>{0, 1, 2, 3, 4, 5}));
    auto cells = list_->visibleCells();
    auto* fifth = dynamic_cast<engine::RectTransform*>(cells.at(4)->transform());
    // Cell 4 is the second column of the second line: padding 10, one column step of 120 and half
    // a cell give 180. Positions are cell centres, and y runs downwards as negative.
    EXPECT_FLOAT_EQ(fifth->anchoredPosition().x, 10 + 120 + 50);
    EXPECT_FLOAT_EQ(fifth->anchoredPosition().y, -(130 + 50));
    // Four lines: 10 + 4 * 100 + 3 * 20 + 10.
    EXPECT_FLOAT_EQ(list_->content()->rect().height, 480);
    EXPECT_GE(adapter->filled.size(), 6u);
}

TEST_F(ScrollLoopTest, ScrollingRecyclesCellsThroughThePool) {
    NumberedList* adapter = makeList(100, {400, 300}, {400, 100}, true);
    list_->ScrollToCellWithinTime(10, 0.3f);
    // Two checks of one movement: a third of the way through its time it is between the ends, and
    // 0.4 seconds in it has arrived.
    seconds(0.1f);
    EXPECT_GT(list_->scrollDistance(), 0);
    EXPECT_LT(list_->scrollDistance(), 1000);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(list_->scrollDistance(), 1000);
    EXPECT_EQ(visible(), (std::set<int>{10, 11, 12}));
    // Cells that left went back to the pool and were reused.
    EXPECT_LE(copies(), 6);
    // Filling moves forward with the scroll, so the last index in view is also the last one
    // requested.
    EXPECT_EQ(adapter->filled.back(), 12);
}

TEST_F(ScrollLoopTest, ScrollTargetStopsAtTheContentsEnd) {
    struct Case {
        int index;
        float distance;
    };
    makeList(100, {400, 300}, {400, 100}, true);
    // Cell 99 starts at 9900, but the content is 10000 long and the view 300, so the scroll stops
    // at 9700. A negative index stops at 0. With a time of 0 the jump happens inside the call.
    for (Case c : {Case{99, 9700}, Case{500, 9700}, Case{-4, 0}, Case{40, 4000}}) {
        list_->ScrollToCellWithinTime(c.index, 0);
        EXPECT_FLOAT_EQ(list_->scrollDistance(), c.distance) << c.index;
    }
    list_->ScrollToCellWithinTime(99, 0);
    EXPECT_EQ(visible(), (std::set<int>{97, 98, 99}));
}

TEST_F(ScrollLoopTest, RefillWithAFewerCellsGivesTheRestBack) {
    makeList(100, {400, 300}, {400, 100}, true);
    list_->ScrollToCellWithinTime(50, 0);
    list_->setTotalCount(2);
    list_->RefillCells();
    EXPECT_FLOAT_EQ(list_->scrollDistance(), 0);
    EXPECT_EQ(visible(), (std::set<int>{0, 1}));
    // The frame after the refill must not bring back cells from the old position at 50.
    step();
    EXPECT_EQ(visible(), (std::set<int>{0, 1}));
    // Adds up the active cells among all copies, pooled ones included: those the shorter list gave
    // back must be inactive.
    int active = 0;
    for (auto* c : engine::findObjectsOfType<NumberedCell>(true)) active += c->gameObject()->activeSelf();
    EXPECT_EQ(active, 2);
}

TEST_F(ScrollLoopTest, HorizontalCellsTakeTheirPreferredWidth) {
    makeList(20, {500, 120}, {90, 120}, false);
    auto cells = list_->visibleCells();
    auto* first = cells.at(0);
    // Added to a cell already on screen, so the next step has to measure it again and shift its
    // neighbours.
    first->addComponent<engine::LayoutElement>()->setPreferredWidth(200);
    step();
    cells = list_->visibleCells();
    auto* second = dynamic_cast<engine::RectTransform*>(cells.at(1)->transform());
    EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform*>(first->transform())->rect().width, 200);
    EXPECT_FLOAT_EQ(second->anchoredPosition().x, 200 + 45);
    // 200 + 90 + 90 + 90 reach past 500 only with the fifth cell.
    EXPECT_EQ(visible(), (std::set<int>{0, 1, 2, 3, 4}));
    // Cells that do not exist yet count with the template's width of 90, and only the widened one
    // with 200.
    EXPECT_FLOAT_EQ(list_->content()->rect().width, 200 + 19 * 90);
}

TEST_F(ScrollLoopTest, DragMovesTheContentAndFillsTheNewView) {
    makeList(100, {400, 300}, {400, 100}, true);
    list_->setVelocity({0, 3000});
    seconds(0.5f);
    // The velocity changes during the run, so the expected indexes are worked out from the
    // distance actually reached.
    float distance = list_->scrollDistance();
    EXPECT_GT(distance, 300);
    int first = static_cast<int>(distance / 100);
    EXPECT_EQ(*visible().begin(), first);
    // The small subtraction leaves out a cell that starts exactly at the view's end: at distance
    // 400 the last one is 6, not 7.
    EXPECT_EQ(*visible().rbegin(), static_cast<int>((distance + 300 - 0.001f) / 100));
}

TEST_F(ScrollLoopTest, AdapterIgnoresTheReturnOfAnInactiveCell) {
    NumberedList* adapter = makeList(3, {400, 300}, {400, 100}, true);
    auto cells = list_->visibleCells();
    engine::GameObject* cell = cells.at(0);
    cell->setActive(false);
    adapter->ReturnObject(cell->transform());
    // The ignored return leaves the cell under the content; an active cell is switched off and
    // moved under the adapter, as checked below.
    EXPECT_EQ(cell->transform()->parent(), list_->content());
    cell->setActive(true);
    adapter->ReturnObject(cell->transform());
    EXPECT_FALSE(cell->activeSelf());
    EXPECT_EQ(cell->transform()->parent(), adapter->transform());
}

TEST_F(ScrollLoopTest, AdapterWithoutATemplateFailsAtStart) {
    engine::Log::Capture capture;
    engine::GameObject* go = engine::GameObject::create("List");
    go->addComponent<engine::RectTransform>();
    go->addComponent<Game::ScrollRectLoop>();
    // Its template is left unset on purpose, and the error is expected in the next frame.
    auto* adapter = go->addComponent<NumberedList>();
    step();
    EXPECT_FALSE(adapter->isInitialized());
    EXPECT_TRUE(capture.contains("has no cell template"));
}

}  // namespace
