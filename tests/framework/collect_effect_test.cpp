/*
 * Tests the collect effect, in which items appear around a spawn point, run through configured
 * steps and fly to a destination that counts them in. CCollectHelper::Spawn finds the destination
 * enabled for the config, announces the item count and creates a CCollect, which makes the items
 * over time. The destination reports each arrival as a fraction of all it expects, and the
 * caller's callback comes last. The fixture records all of these in one events list, so the tests
 * can compare their order, and drives time in small fixed frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Utilities/Collect/CCollect.h"
#include "Korbit/Runtime/Utilities/Collect/CCollectConfig.h"
#include "Korbit/Runtime/Utilities/Collect/CCollectDestination.h"
#include "Korbit/Runtime/Utilities/Collect/CCollectItem.h"
#include "Korbit/Runtime/Utilities/Collect/CCollectStep.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

using namespace Korbit;
using engine::Vec3;

namespace {
// A power of two, so frame times add up without rounding: 8 frames are exactly 0.125 s and 16 are
// 0.25 s.
constexpr float kDt = 1.0f / 64.0f;

// --- Spawn counts ---

struct CountCase {
    // Paired by position: an amount equal to in[i] should give out[i] items.
    std::vector<int> in, out;
    int amount;
    int items;
};

class SpawnCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(SpawnCountTest, ItemsForAnAmount) {
    CCollectConfig c;
    c._spawnCountInput = GetParam().in;
    c._spawnCountOutput = GetParam().out;
    EXPECT_EQ(c.GetSpawnCount(GetParam().amount), GetParam().items);
}

// Amounts between two inputs are interpolated: 55 lies halfway from 10 to 100, so halfway from 5
// to 10 gives 7.5, rounded to 8. For 5 the result is 1 + 4/9 * 4, about 2.8, so 3. Beyond the last
// input the last output holds, so 1000 gives 10. Zero, negative amounts and an empty list give 0,
// while a single pair gives its output on either side of its input.
INSTANTIATE_TEST_SUITE_P(Table, SpawnCountTest,
                         ::testing::Values(CountCase{{1, 10, 100}, {1, 5, 10}, 1, 1}, CountCase{{1, 10, 100}, {1, 5, 10}, 5, 3},
                                           CountCase{{1, 10, 100}, {1, 5, 10}, 10, 5}, CountCase{{1, 10, 100}, {1, 5, 10}, 55, 8},
                                           CountCase{{1, 10, 100}, {1, 5, 10}, 1000, 10}, CountCase{{1, 10, 100}, {1, 5, 10}, 0, 0},
                                           CountCase{{1, 10, 100}, {1, 5, 10}, -4, 0}, CountCase{{}, {1, 5}, 5, 0},
                                           CountCase{{1, 5}, {}, 5, 0}, CountCase{{10}, {4}, 3, 4}, CountCase{{10}, {4}, 30, 4},
                                           // Halves go to the even count.
                                           CountCase{{1, 5}, {0, 1}, 3, 0}, CountCase{{1, 5}, {1, 2}, 3, 2},
                                           // A flat or falling input step gives its own output.
                                           CountCase{{5, 5}, {2, 7}, 5, 2}, CountCase{{5, 5}, {2, 7}, 6, 7}));

// --- Effects ---

class CollectTest : public testing_support::EngineTest {
protected:
    CollectTest() {
        engine().scenes().add("UI", [] {});
        engine().boot(0);
        canvas = engine::ui::createCanvas("Canvas");
        // Registered under the same name that _spawnPrefab holds below, which is how the effect
        // gets its items.
        engine::Template::add(std::make_shared<engine::Template>("CollectCoin", [](engine::GameObject& root) {
            root.addComponent<engine::RectTransform>();
            root.addComponent<CCollectItem>();
        }));
        config = std::make_shared<CCollectConfig>();
        config->name = "CoinConfig";
        config->_spawnPrefab = "CollectCoin";
        // Equal input and output ranges make the count equal to the amount, so spawn(n) means n
        // items up to 100.
        config->_spawnCountInput = {1, 100};
        config->_spawnCountOutput = {1, 100};
        // Ten points whose x equals their index, so an item's local x tells which point it was
        // given.
        for (int i = 0; i < 10; ++i) config->_spawnSamplePositions.push_back({static_cast<float>(i), 0, 0});
        config->_steps = {returnMove(0.25f)};
        destination = makeDestination("Counter", {300, 500, 0});
        // The three events and the completion callback go into the same list, which makes their
        // order relative to each other testable.
        destination->eventReturnBegin.add([this](int n) { events.push_back("begin " + std::to_string(n)); });
        // Keeps four characters, so 0.5 becomes "return 0.50". This cuts and does not round.
        destination->eventReturn.add([this](float f) { events.push_back("return " + std::to_string(f).substr(0, 4)); });
        destination->eventReturnEnd.add([this] { events.push_back("end"); });
    }

    static std::shared_ptr<CCollectStepActionMove> returnMove(float duration) {
        auto s = std::make_shared<CCollectStepActionMove>();
        s->_journey = CCollectStepActionMove::Journey::Return;
        s->_duration = duration;
        return s;
    }
    // The object is inactive while the component is added and given its config, because a
    // destination registers under its config when it is enabled. Added to an active object, it
    // would enable before _config is set.
    CCollectDestination* makeDestination(std::string name, Vec3 at) {
        auto* rect = engine::ui::createUIObject(std::move(name), canvas->transform());
        rect->gameObject()->setActive(false);
        auto* d = rect->gameObject()->addComponent<CCollectDestination>();
        d->_config = config;
        rect->setPosition(at);
        rect->gameObject()->setActive(true);
        return d;
    }
    // Starts at (100, 100), with the default destination at (300, 500), so a straight flight
    // passes (200, 300) halfway.
    void spawn(int count) {
        CCollectHelper::Spawn(config, count, {100, 100, 0}, [this] { events.push_back("complete"); });
    }
    CCollect* effect() { return engine::findObjectOfType<CCollect>(); }
    int items() {
        int n = 0;
        // Counts only items that report themselves alive, not every item object still in the
        // scene.
        for (auto* i : engine::findObjectsOfType<CCollectItem>()) n += i->alive();
        return n;
    }

    engine::Canvas* canvas;
    std::shared_ptr<CCollectConfig> config;
    CCollectDestination* destination;
    std::vector<std::string> events;
};

TEST_F(CollectTest, TheEffectSitsBesideTheDestinationAtTheSpawnPoint) {
    spawn(3);
    CCollect* e = effect();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->gameObject()->name(), "CoinConfig");
    EXPECT_EQ(e->transform()->parent(), canvas->transform());
    EXPECT_EQ(e->transform()->getSiblingIndex(), canvas->transform()->childCount() - 1);
    EXPECT_EQ(e->transform()->position(), (Vec3{100, 100, 0}));
    // Spawn itself announces the count, before any frame has run and before any item exists.
    EXPECT_EQ(events, (std::vector<std::string>{"begin 3"}));
    EXPECT_EQ(destination->returnExpect(), 3);
}

TEST_F(CollectTest, FiveItemsComeOutEvenlyOverTheSpawnDuration) {
    // A 5 s wait keeps the items in place during the 1 s watched here, so the count can only grow.
    config->_steps = {std::make_shared<CCollectStepInterval>()};
    std::dynamic_pointer_cast<CCollectStepInterval>(config->_steps[0])->_duration = 5;
    spawn(5);
    const float start = engine::Time::time();
    std::vector<float> at;
    int seen = 0;
    for (int i = 0; i < 64; ++i) {
        step(kDt);
        // Records one time per new item, even if several appear in the same frame.
        for (int n = items(); seen < n; ++seen) at.push_back(engine::Time::time() - start);
    }
    ASSERT_EQ(at.size(), 5u);
    // Five items have four gaps of 0.125 s, so the last comes 0.5 s after the first. Each may be
    // late by up to one frame.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(at[i], 0.125f * i, kDt + 1e-4f) << "item " << i;
}

// With a single item there is no gap to spread over the spawn duration, so it must not wait.
TEST_F(CollectTest, OneItemIsShownAtOnce) {
    spawn(1);
    step(kDt);
    EXPECT_EQ(items(), 1);
}

TEST_F(CollectTest, SamplePointsAreUsedInOrderAndWrapped) {
    auto hold = std::make_shared<CCollectStepInterval>();
    hold->_duration = 5;
    config->_steps = {hold};
    spawn(12);
    // 40 frames are 0.625 s, enough for all twelve items to appear while the 5 s hold keeps them
    // at their points. Items 11 and 12 go back to points 0 and 1.
    frames(40, kDt);
    std::vector<float> xs;
    for (engine::Transform* child : effect()->transform()->children()) xs.push_back(child->localPosition().x);
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
}

TEST_F(CollectTest, ItemsFlyToTheDestinationAndTheEventsComeInOrder) {
    spawn(2);
    std::vector<CCollectItem*> flying;
    step(kDt);
    flying = engine::findObjectsOfType<CCollectItem>();
    ASSERT_EQ(flying.size(), 1u);
    // A handle, since the item is destroyed on arrival and a plain pointer would dangle.
    engine::Handle<CCollectItem> first(flying[0]);
    frames(8, kDt);
    EXPECT_TRUE(first);
    EXPECT_GT(first->transform()->position().x, 100);
    frames(80, kDt);
    // Each arrival is one of two expected, hence 0.50 and then 1.00. After the end both counters
    // are back at 0, ready for the next effect.
    EXPECT_EQ(events, (std::vector<std::string>{"begin 2", "return 0.50", "return 1.00", "end", "complete"}));
    EXPECT_EQ(effect(), nullptr);
    EXPECT_EQ(destination->returnExpect(), 0);
    EXPECT_EQ(destination->returnCount(), 0);
}

TEST_F(CollectTest, TwoEffectsShareTheArrivalFractions) {
    spawn(3);
    spawn(2);
    frames(120, kDt);
    std::vector<std::string> returns;
    for (auto& e : events)
        if (e.rfind("return", 0) == 0) returns.push_back(e);
    // 3 and 2 items make 5 expected, so each arrival adds 0.20 whichever effect it came from.
    // Completion stays separate: each of the two callers is told once.
    EXPECT_EQ(returns, (std::vector<std::string>{"return 0.20", "return 0.40", "return 0.60", "return 0.80", "return 1.00"}));
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 2);
}

// "begin 0" comes at once, but the end and the completion wait for a frame to run. The effect
// object goes a frame after that.
TEST_F(CollectTest, AnAmountOfNoItemsStillBeginsAndEnds) {
    spawn(0);
    EXPECT_EQ(events, (std::vector<std::string>{"begin 0"}));
    frames(3, kDt);
    EXPECT_EQ(events, (std::vector<std::string>{"begin 0", "end", "complete"}));
    step(kDt);
    EXPECT_EQ(effect(), nullptr);
}

// With nowhere to fly to, the callback runs inside Spawn and no effect is created, so a caller
// waiting for completion is not left hanging.
TEST_F(CollectTest, WithoutADestinationTheCallerIsToldAtOnce) {
    destination->gameObject()->setActive(false);
    spawn(5);
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(effect(), nullptr);
}

TEST_F(CollectTest, TheLastEnabledDestinationReceivesAndOutOfOrderDisablesRemoveThemselves) {
    CCollectDestination* second = makeDestination("Second", {0, 0, 0});
    CCollectDestination* third = makeDestination("Third", {0, 0, 0});
    EXPECT_EQ(CCollectDestinationHelper::Get(config.get()), third);
    // The second sits between the other two, so disabling it must take out that entry and not the
    // newest one. Enabling it again puts it on top, while a config nobody registered for gives
    // null.
    second->gameObject()->setActive(false);
    EXPECT_EQ(CCollectDestinationHelper::Get(config.get()), third);
    third->gameObject()->setActive(false);
    EXPECT_EQ(CCollectDestinationHelper::Get(config.get()), destination);
    second->gameObject()->setActive(true);
    EXPECT_EQ(CCollectDestinationHelper::Get(config.get()), second);
    CCollectConfig other;
    EXPECT_EQ(CCollectDestinationHelper::Get(&other), nullptr);
}

TEST_F(CollectTest, ADestinationDestroyedMidFlightIsNotCalledAndTheEffectStillEnds) {
    spawn(3);
    frames(10, kDt);
    // At 10 frames, about 0.16 s, items are under way. Whatever is flying or made later must not
    // call the dead destination, yet the caller still gets its completion.
    engine::destroy(destination->gameObject());
    events.clear();
    frames(120, kDt);
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(items(), 0);
    EXPECT_EQ(effect(), nullptr);
}

TEST_F(CollectTest, AnItemThatDiesEarlySettlesTheCounters) {
    spawn(3);
    frames(2, kDt);
    auto early = engine::findObjectsOfType<CCollectItem>();
    ASSERT_EQ(early.size(), 1u);
    // The item dies before it arrives, so the destination should expect 2 instead of 3. The
    // survivors then report 1/2 and 2/2; had the count stayed at 3, the fraction would never reach
    // 1.00.
    engine::destroy(early[0]->gameObject());
    frames(120, kDt);
    std::vector<std::string> returns;
    for (auto& e : events)
        if (e.rfind("return", 0) == 0) returns.push_back(e);
    EXPECT_EQ(returns, (std::vector<std::string>{"return 0.50", "return 1.00"}));
    EXPECT_EQ(destination->returnExpect(), 0);
    EXPECT_EQ(events.back(), "complete");
}

TEST_F(CollectTest, AnEffectDestroyedWhileSpawningGivesUpItsUnmadeItems) {
    spawn(5);
    frames(2, kDt);
    // Most of the five items have not been made yet, and nobody is left to make them. The
    // destination must drop them from what it expects, or later effects would get wrong fractions.
    // The completion callback does not run for an effect cut off this way.
    engine::destroy(effect()->gameObject());
    frames(60, kDt);
    EXPECT_EQ(destination->returnExpect(), 0);
    EXPECT_EQ(destination->returnCount(), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 0);
}

TEST_F(CollectTest, AConfigWithoutSamplePointsSpawnsNothing) {
    config->_spawnSamplePositions.clear();
    // Capturing starts before the spawn so that the warning is caught.
    engine::Log::Capture log;
    spawn(4);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "no sample points"), 1);
    frames(4, kDt);
    EXPECT_EQ(items(), 0);
    // The announced count is still 4, because it comes from the amount and not from the sample
    // points. With nothing made there are no returns, but the end and the completion still come.
    EXPECT_EQ(events, (std::vector<std::string>{"begin 4", "end", "complete"}));
}

TEST_F(CollectTest, TheDestinationPositionIsReadWhenTheItemIsBuilt) {
    spawn(1);
    // The item is built in this frame and takes the destination's position then. Moving the
    // counter to (900, 900) afterwards changes nothing: halfway is still (200, 300) and not (500,
    // 500).
    step(kDt);
    destination->transform()->setPosition({900, 900, 0});
    engine::Handle<engine::Transform> t(engine::findObjectsOfType<CCollectItem>()[0]->transform());
    // Halfway from (100, 100) to where the counter stood when the item was made.
    frames(8, kDt);
    EXPECT_NEAR(t->position().x, 200, 1e-2f);
    EXPECT_NEAR(t->position().y, 300, 1e-2f);
    frames(30, kDt);
    EXPECT_EQ(events.back(), "complete");
}

TEST_F(CollectTest, SpawnMovesBurstOutOfTheCentreIntoTheSlots) {
    auto out = std::make_shared<CCollectStepActionMove>();
    // The item begins at the effect's centre, local x 0, instead of in its slot at 40, and moves
    // out to the slot.
    out->_startAtCenter = true;
    out->_duration = 0.25f;
    out->_ease = engine::Ease::Linear;
    config->_steps = {out, returnMove(0.25f)};
    config->_spawnSamplePositions = {{40, 0, 0}};
    spawn(1);
    step(kDt);
    engine::Transform* t = engine::findObjectsOfType<CCollectItem>()[0]->transform();
    frames(8, kDt);
    // 8 of 16 frames with linear ease is half of 40.
    EXPECT_NEAR(t->localPosition().x, 20, 1e-3f);
    frames(8, kDt);
    // Sixteen frames make up the whole 0.25 s, the moment at which the return move takes over, and
    // the tolerance here is 0.5.
    EXPECT_NEAR(t->localPosition().x, 40, 0.5f);
}

TEST_F(CollectTest, PathStepsFollowTheirPointsToTheDestination) {
    auto path = std::make_shared<CCollectStepActionMovePath>();
    path->_journey = CCollectStepActionMove::Journey::Return;
    // Points are fractions of the way from start to destination on each axis: x 0.5 is 100 + 0.5 *
    // 200 = 200, and y 0 stays at 100. The path bends at (200, 100) and then goes on to (300,
    // 500).
    path->_points = {{0.5f, 0, 0}};
    path->_duration = 0.5f;
    path->_ease = engine::Ease::Linear;
    config->_steps = {path};
    config->_spawnSamplePositions = {{0, 0, 0}};
    spawn(1);
    step(kDt);
    engine::Transform* t = engine::findObjectsOfType<CCollectItem>()[0]->transform();
    // Out along x to the halfway point's x, then up to the destination.
    frames(6, kDt);
    // 6 frames are about 0.09 s of the 0.5 s path, so the item is still on the first leg, where
    // only x changes.
    EXPECT_NEAR(t->position().y, 100, 1e-2f);
    EXPECT_GT(t->position().x, 100);
    frames(40, kDt);
    EXPECT_EQ(events.back(), "complete");
}

// The default path type accepts an empty point list. A cubic Bezier needs control points, so it
// fails with none and passes with two.
TEST_F(CollectTest, PathPointChecksAndDisplayNames) {
    CCollectStepActionMovePath path;
    EXPECT_TRUE(path.CheckPoints());
    path._pathType = engine::PathType::CubicBezier;
    EXPECT_FALSE(path.CheckPoints());
    path._points = {{0.2f, 0.5f, 0}, {0.8f, 0.5f, 0}};
    EXPECT_TRUE(path.CheckPoints());
    EXPECT_EQ(path.displayName(), "Move Path");
    // Steps without a display name of their own show their class name, while the path and interval
    // steps have short ones.
    EXPECT_EQ(CCollectStepActionMove().displayName(), "CCollectStepActionMove");
    EXPECT_EQ(CCollectStepActionScale().displayName(), "CCollectStepActionScale");
    EXPECT_EQ(CCollectStepAction().displayName(), "CCollectStepAction");
    EXPECT_EQ(CCollectStepInterval().displayName(), "Interval");
}

TEST_F(CollectTest, TheDesignerAssetReadsItsTypeTaggedSteps) {
    // Each step's "type" tag picks the class to create. In this asset _journey is written as a
    // number, and _addType, _ease and _pathType as names.
    auto j = nlohmann::json::parse(R"({
        "_spawnPrefab": "CollectCoin", "_spawnDuration": 0.3, "_spawnSamplePositions": [[0, 0, 0], [10, 5, 0]],
        "_spawnSampleRadius": 80, "_spawnCountInput": [1, 50], "_spawnCountOutput": [1, 8],
        "_steps": [
            {"type": "CCollectStepActionMove", "_journey": 0, "_startAtCenter": true, "_duration": 0.2, "_ease": "OutBack"},
            {"type": "CCollectStepActionScale", "_addType": "Join", "_value": [1.3, 1.3, 1], "_duration": 0.2},
            {"type": "CCollectStepInterval", "_duration": 0.1},
            {"type": "CCollectStepActionMovePath", "_journey": 1, "_pathType": "CubicBezier",
             "_points": [[0.1, 0.9, 0], [0.6, 1.2, 0]], "_duration": 0.4}
        ]})");
    auto c = std::make_shared<CCollectConfig>(j.get<CCollectConfig>());
    EXPECT_EQ(c->spawnPositions().size(), 2u);
    EXPECT_FLOAT_EQ(c->spawnSampleRadius(), 80);
    // 50 is the top of the input range, so it gives the top output of 8.
    EXPECT_EQ(c->GetSpawnCount(50), 8);
    ASSERT_EQ(c->steps().size(), 4u);
    auto* move = dynamic_cast<CCollectStepActionMove*>(c->steps()[0].get());
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->_startAtCenter);
    EXPECT_EQ(move->_ease, engine::Ease::OutBack);
    EXPECT_EQ(dynamic_cast<CCollectStepActionScale*>(c->steps()[1].get())->_addType, CCollectStep::AddType::Join);
    auto* path = dynamic_cast<CCollectStepActionMovePath*>(c->steps()[3].get());
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->CheckPoints());
    EXPECT_EQ(path->_journey, CCollectStepActionMove::Journey::Return);

    c->name = "Gems";
    destination->_config = c;
    // Switching off and on registers the destination under the new config; until then, a spawn
    // with c would find no destination.
    destination->gameObject()->setActive(false);
    destination->gameObject()->setActive(true);
    bool done = false;
    CCollectHelper::Spawn(c, 50, {0, 0, 0}, [&] { done = true; });
    frames(120, kDt);
    EXPECT_TRUE(done);
    // The amount of 50 makes 8 items, so the fractions go up by 1/8 and only the last arrival is
    // 1.00. The 120 frames, 1.875 s, cover the 0.3 s of spawning and about 0.7 s of steps, as the
    // joined scale runs alongside the move.
    EXPECT_EQ(std::count(events.begin(), events.end(), "return 1.00"), 1);
}

// An unknown tag fails the whole conversion rather than dropping the step, so a misspelt type
// shows up on loading instead of as an effect with a part missing.
TEST_F(CollectTest, AnUnknownStepTypeMakesTheAssetUnreadable) {
    auto j = nlohmann::json::parse(R"({"_steps": [{"type": "CCollectStepActionSpin"}]})");
    EXPECT_THROW(j.get<CCollectConfig>(), std::invalid_argument);
}

}  // namespace
