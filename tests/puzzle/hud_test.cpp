/*
 * Drives the parts around the puzzle board: sounds and haptics, the progress bar, the hint, the
 * hint and skip buttons and the level labels. Tests open a level, play it through injected touches
 * or the Solve helpers, and read the result from the components or from the engine's record of
 * what was played. Many checks depend on time, since a completed stage takes a while to give way
 * to the next one. Events are also posted directly on the bus where only the listener's answer
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Audio/GameAudio.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Hint/GameHint.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UIButtonHint.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UILevelStage.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UILevelText.h"
#include "_Scripts/UI/TextRoomSortLevel.h"
#include "engine/audio/audio.h"
#include "engine/haptics/haptics.h"
#include "engine/i18n/localization.h"
#include "engine/ui/ui.h"
#include "roomsort_fixture.h"

using namespace roomsort_test;

namespace {

const std::string kPair = StageText({{{1, "R"}, {2, ""}}});
const std::string kOne = StageText({{{1, ""}}});
// Room 2 fills the right column over both rows, with rooms 1 and 3 to its left.
const std::string kTall = StageText({{{1, ""}, {2, "D"}}, {{3, ""}, {2, ""}}});
// Rooms numbered past the number of pieces.
const std::string kPast = StageText({{{3, "R"}, {7, ""}}});

// Throws when there is none or more than one, so a test fails with the count instead of reading
// the wrong component.
template <class T>
T& Only() {
    auto all = engine::findObjectsOfType<T>(true);
    if (all.size() != 1) throw std::runtime_error("expected one component, found " + std::to_string(all.size()));
    return *all[0];
}

class HudTest : public RoomSortTest {
protected:
    // The puzzle's effect clips played since the last call (the music left out).
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        const auto& played = engine::Audio::played();
        // The engine's list is not cleared here. seen_ remembers how far it has been read, so a
        // second call returns only newer clips.
        for (; seen_ < played.size(); ++seen_)
            if (played[seen_].clip.find("music") == std::string::npos) out.push_back(played[seen_].clip);
        return out;
    }
    std::vector<engine::HapticPreset> Felt() {
        std::vector<engine::HapticPreset> out;
        for (const auto& p : engine::Haptics::played()) out.push_back(p.requested);
        // Haptics have no read position as the sounds do; the record is emptied after each reading
        // instead.
        engine::Haptics::clearPlayed();
        return out;
    }
    // Drops everything so far, so the next Sounds and Felt report only what follows.
    void Hear() {
        Sounds();
        Felt();
    }
    // The room ids highlighted since subscribing.
    std::vector<int> highlighted;
    // Once after each Open: each run has its own bus, and the last run's listener went with it.
    void WatchHighlights() {
        // Records -1 when the event carries no block or the block has no master, so such an event
        // still shows up in the list.
        token_ = Korbit::StaticBus<EventBlockHighlight>::Subscribe(
            [this](EventBlockHighlight& e) { highlighted.push_back(e.Block && e.Block->master() ? e.Block->master()->ID : -1); });
    }
    ~HudTest() override {
        // The listener captures this fixture, so it must be gone before the fixture is.
        if (token_) Korbit::StaticBus<EventBlockHighlight>::Unsubscribe(token_);
    }
    float Fill() { return Only<UILevelStage>()._imageFill->fillAmount(); }
    // Both stage buttons share one component type, so they are told apart by object name.
    bool Interactable(const char* name) {
        for (auto* b : engine::findObjectsOfType<UIButtonStagePlay>(true))
            if (b->name() == name) return b->button()->interactable();
        throw std::runtime_error(std::string("no button ") + name);
    }

private:
    std::size_t seen_ = 0;
    engine::ListenerToken token_{};
};

TEST_F(HudTest, EachPickDragDropAndCompletionSoundsAndFeelsOnce) {
    Levels({{kPair}});
    Open();
    Hear();
    // A long drag plays the take-up sound once.
    Drag(piece(1).transform()->position(), piece(1).transform()->position() + engine::Vec3{0.3f, 0.3f, 0}, false);
    // The finger stays down and moves five more times, which must not repeat the sound or the
    // haptic.
    for (int k = 0; k < 5; ++k) {
        engine::InputInjector::pointerMove(0, Screen(piece(1).transform()->position() + engine::Vec3{0.05f * k, 0, 0}));
        step();
    }
    EXPECT_EQ(Sounds(), std::vector<std::string>{"room_sort_take_up"});
    EXPECT_EQ(Felt(), std::vector<engine::HapticPreset>{engine::HapticPreset::Selection});
    engine::InputInjector::pointerUp(0, Screen(piece(1).transform()->position()));
    step();
    // Discards whatever the release itself played, so the next lists start with the new pick-up.
    Hear();
    // Lifting the finger re-armed it; a drop on the board sounds and knocks.
    Solve(1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"room_sort_take_up", "room_sort_drop"}));
    EXPECT_EQ(Felt(), (std::vector<engine::HapticPreset>{engine::HapticPreset::Selection, engine::HapticPreset::SoftImpact}));
    EXPECT_EQ(engine::Haptics::fallbackPreset(), engine::HapticPreset::LightImpact);
    // The last drop completes the stage: its sound comes with the confetti.
    Solve(2);
    // Clears the pick-up and drop sounds of the last piece. The completion sound comes later,
    // within the next half second.
    Hear();
    seconds(0.5f);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"room_sort_stage_complete"});
    Korbit::StaticBus<EventAudioLevelComplete>::Post();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"room_sort_level_complete"});
    // A missing configuration plays nothing.
    Only<GameAudio>()._sfxLevelComplete = nullptr;
    Korbit::StaticBus<EventAudioLevelComplete>::Post();
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(HudTest, TheBarFillsByTheShareOfStagesAndEndsFull) {
    Levels({{kOne, kOne, kOne}});
    Open();
    EXPECT_FLOAT_EQ(Fill(), 0);
    // With three stages, each one adds a third. Halfway through the slide the bar has covered half
    // of that: 1/3 - 1/6 = 1/6 after the first stage, and 2/3 - 1/6 = 1/2 after the second.
    for (float share : {1.0f / 3, 2.0f / 3}) {
        SolveStage();
        seconds(1.8f);
        seconds(0.5f);
        EXPECT_NEAR(Fill(), share - 1.0f / 6, 0.05f) << "halfway through the slide";
        // With the half second before, this makes 1.1 seconds, after which the slide must have
        // ended.
        seconds(0.6f);
        EXPECT_NEAR(Fill(), share, 1e-4f);
    }
    SolveStage();
    seconds(1.8f);
    // The saved index has already moved on to the next level while the bar is still filling.
    ASSERT_EQ(index(), 1);
    seconds(0.15f);
    // The last stage fills faster than the others: under way after 0.15 seconds and full after
    // 0.35.
    EXPECT_GT(Fill(), 2.0f / 3 + 0.05f);
    EXPECT_LT(Fill(), 1.0f);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(Fill(), 1);
}

TEST_F(HudTest, TheHintTakesTheUnplacedPieceWithTheSmallestRoomId) {
    struct Case {
        const char* name;
        std::string stage;
        std::vector<int> place;
        int pickedUp;  // a placed room lifted again and held, or 0
        int expected;  // -1: nothing posted
    };
    // Rooms 3 and 7 in a stage of two pieces show that the choice goes by the ids present and not
    // by counting from 1. In the fourth case rooms 1 and 3 are both off the board, since 1 was
    // lifted again, so 1 wins.
    const std::vector<Case> cases = {
        {"ids past the count", kPast, {}, 0, 3},
        {"ids past the count, first placed", kPast, {3}, 0, 7},
        {"two of three placed", kTall, {1, 2}, 0, 3},
        {"a placed piece picked up again", kTall, {1, 2}, 1, 1},
        {"everything placed but the last", kPair, {1}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Levels({{c.stage, kOne}});
        Open();
        WatchHighlights();
        for (int id : c.place) Solve(id);
        // The last argument keeps the finger down, so the lifted piece is still in the hand when
        // the hint is asked for.
        if (c.pickedUp) Drag(wrapper(c.pickedUp).transform()->position(), wrapper(c.pickedUp).transform()->position() + engine::Vec3{0, -3, 0}, false);
        Korbit::StaticBus<Game::EventLevelHint>::Post();
        EXPECT_EQ(highlighted, (c.expected < 0 ? std::vector<int>{} : std::vector<int>{c.expected}));
        highlighted.clear();
    }
}

TEST_F(HudTest, EverythingPlacedPostsNoHint) {
    Levels({{kPair, kOne}});
    Open();
    SolveStage();
    // Subscribed after solving, so only the answer to the hint request can land in the list.
    WatchHighlights();
    Korbit::StaticBus<Game::EventLevelHint>::Post();
    EXPECT_TRUE(highlighted.empty());
    EXPECT_EQ(Only<GameHint>().ChooseRoom(), nullptr);
}

TEST_F(HudTest, HintAndSkipArePressableOnlyWhileAStageIsPlayed) {
    Levels({{kOne, kOne}, {kOne}});
    Open();
    struct Step {
        const char* when;
        std::function<void()> act;
        bool interactable;
    };
    // Each step goes on from the state the one before it left, so their order matters.
    const std::vector<Step> steps = {
        {"loaded", [] {}, true},
        {"stage complete", [this] { SolveStage(); }, false},
        {"next stage", [this] { seconds(1.8f); }, true},
        {"level complete", [this] {
             // The second stage slides in first.
             seconds(1.2f);
             SolveStage();
             seconds(1.8f);
         }, false},
        {"next level loaded", [] { Korbit::StaticBus<Game::EventLevelNext>::Post(); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.when);
        s.act();
        EXPECT_EQ(Interactable("BtnHint"), s.interactable);
        EXPECT_EQ(Interactable("BtnSkip"), s.interactable);
    }
}

TEST_F(HudTest, AFailedHintAdGivesNoHintAndSkipDoesNothing) {
    Levels({{kPair}});
    Open();
    WatchHighlights();
    // The listeners below hold references to these counters, which is why they are unsubscribed
    // before the test ends.
    int hints = 0, skips = 0;
    auto hintToken = Korbit::StaticBus<Game::EventLevelHint>::Subscribe([&](Game::EventLevelHint&) { ++hints; });
    auto skipToken = Korbit::StaticBus<Game::EventLevelSkip>::Subscribe([&](Game::EventLevelSkip&) { ++skips; });
    // No rewarded ad is ready in this run.
    for (auto* b : engine::findObjectsOfType<UIButtonStagePlay>(true)) b->button()->onClick.raise();
    step();
    EXPECT_EQ(hints, 0);
    EXPECT_EQ(skips, 0);
    EXPECT_TRUE(highlighted.empty());
    EXPECT_FALSE(piece(1).IsSimulated());
    Korbit::StaticBus<Game::EventLevelHint>::Unsubscribe(hintToken);
    Korbit::StaticBus<Game::EventLevelSkip>::Unsubscribe(skipToken);
}

TEST_F(HudTest, TheLabelsReadLevelAndTheNumber) {
    Levels({{kOne}, {kOne}, {kOne}});
    // The level index counts from 0 and the label from 1, so a start at 2 must read as 3.
    for (int start : {0, 2}) {
        Open(start);
        const std::string expected = engine::Localization::translate("Level") + " " + std::to_string(start + 1);
        EXPECT_EQ(Only<UILevelText>()._textLevel->text(), expected);
        engine::RectTransform* rect = engine::ui::createUIObject("Other", nullptr);
        auto* label = rect->gameObject()->addComponent<engine::Text>();
        // The label is assigned after the component was added, so the text is checked only after a
        // step.
        rect->gameObject()->addComponent<TextRoomSortLevel>()->text = label;
        step();
        EXPECT_EQ(label->text(), expected);
    }
    // The next level's load refreshes it.
    Open(0);
    SolveStage();
    seconds(1.8f);
    Korbit::StaticBus<Game::EventLevelNext>::Post();
    EXPECT_EQ(Only<UILevelText>()._textLevel->text(), engine::Localization::translate("Level") + " 2");
}

}  // namespace
