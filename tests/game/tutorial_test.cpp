// The home tutorial: the flow and stage table with its mode buttons, the stage transitions, and
// the typewriter box of its chats.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "_Scripts/System/MainSceneCamera.h"
#include "_Scripts/System/OpenRoomBtn.h"
#include "_Scripts/System/TutorialController.h"
#include "_Scripts/UI/Dialogue.h"
#include "engine/core/core.h"
#include "engine/i18n/localization.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/home_fixture.h"

namespace {

using engine::Prefs;

// The controller over the four rooms, with every hint, chat and mode button it switches.
class TutorialTest : public home_test::HomeTest {
protected:
    // The stored stage is read when the controller starts, so a test has to set its prefs before
    // calling this.
    TutorialController* make(flow f) {
        makeHouse();
        manager->setEnabled(true);
        auto* go = engine::GameObject::create("Tutorial");
        // Kept inactive while the fields are filled, so that the start, run by the activation
        // below, finds them all in place.
        go->setActive(false);
        tutorial = go->addComponent<TutorialController>();
        tutorial->flow = f;
        tutorial->orderTutorial = hint("Order");
        tutorial->decorTutorial = hint("Decor");
        tutorial->missionTutorial = hint("Mission");
        tutorial->puzzleTutorial = hint("Puzzle");
        tutorial->dressTutorial = hint("Dress");
        tutorial->levelChat = chat("LevelChat");
        tutorial->decorChat = chat("DecorChat");
        tutorial->puzzleChat = chat("PuzzleChat");
        tutorial->chat = tutorial->decorChat->getComponent<engine::RectTransform>();
        tutorial->btnLevel = button("Level");
        tutorial->btnDecor = button("Decor");
        tutorial->btnPuzzle = button("Puzzle");
        tutorial->btnDecorp = button("Decorp");
        // Hidden at first, so that a flow which shows it makes a visible difference.
        tutorial->btnDecorp->gameObject()->setActive(false);
        tutorial->btnDecor1 = tutorial->btnDecor->getComponent<engine::RectTransform>();
        tutorial->btnDecorStart = tutorial->btnDecorp->getComponent<engine::RectTransform>();
        // Moved away from where the other buttons are created, so that equal positions later prove
        // the decor button was moved here.
        tutorial->btnDecorStart->setAnchoredPosition({-300, 120});
        auto* next = engine::GameObject::create("OpenRoom2")->addComponent<OpenRoomBtn>();
        // Belongs to room 2, the room on offer once room 1 is open.
        next->roomid = 2;
        tutorial->openRoomBtn = next;
        go->setActive(true);
        step();
        return tutorial;
    }
    static engine::GameObject* hint(const std::string& name) {
        auto* go = engine::GameObject::create(name);
        go->setActive(false);
        return go;
    }
    Dialogue* chat(const std::string& name) {
        engine::RectTransform* box = engine::ui::createUIObject(name, canvas_);
        auto* made = box->gameObject()->addComponent<Dialogue>();
        // Two texts, so a test can see that only the first is replaced by a translation.
        made->texts = {"first", "second"};
        // Far longer than these tests run, so no typing starts while they look at the texts.
        made->delay = 100;
        return made;
    }
    engine::Button* button(const std::string& name) {
        return engine::ui::createUIObject(name, canvas_)->gameObject()->addComponent<engine::Button>();
    }
    static bool shown(const engine::Handle<engine::GameObject>& o) { return o->activeSelf(); }
    template <class T>
    static bool shown(const engine::Handle<T>& c) {
        return c->gameObject()->activeSelf();
    }

    TutorialController* tutorial = nullptr;
};

enum class Hint { None, Order, Decor, Mission, Puzzle };

// One start of the controller: the flow and stored stage it finds, and everything it should show
// or store in answer.
struct Row {
    flow f;
    // Empty means the key does not exist, which the controller has to treat as stage 1.
    std::optional<int> stage;
    Hint hint;
    // The chat whose first text is translated, and the term.
    const char* chat;
    const char* term;
    // The mode key set to 1, if any.
    const char* dueKey;
    int stageAfter;
    bool roomOpened;
};

// Names the row in test output. Stage 0 there stands for a missing key, as no row uses a stored 0.
void PrintTo(const Row& r, std::ostream* os) { *os << "flow " << static_cast<int>(r.f) << " stage " << r.stage.value_or(0); }

class FlowTable : public TutorialTest, public ::testing::WithParamInterface<Row> {};

TEST_P(FlowTable, ShowsTheStagesHintsAndMovesTheStage) {
    const Row& r = GetParam();
    if (r.stage) Prefs::setInt("Tutorial", *r.stage);
    make(r.f);
    // currentTutorial keeps the stage found at the start even when the stored one moves on: for
    // Flow1 at stage 3 it stays 3 while the pref becomes 4.
    EXPECT_EQ(tutorial->currentTutorial, r.stage.value_or(1));
    EXPECT_EQ(Prefs::getInt("Tutorial"), r.stageAfter);
    EXPECT_EQ(shown(tutorial->orderTutorial), r.hint == Hint::Order);
    EXPECT_EQ(shown(tutorial->decorTutorial), r.hint == Hint::Decor);
    EXPECT_EQ(shown(tutorial->missionTutorial), r.hint == Hint::Mission);
    EXPECT_EQ(shown(tutorial->puzzleTutorial), r.hint == Hint::Puzzle);
    // Checks the absence of the other two keys as well, so a stage cannot mark a second mode by
    // accident.
    for (const char* key : {"TutorialLevel", "TutorialDecor", "TutorialMission"})
        EXPECT_EQ(Prefs::hasKey(key), r.dueKey && std::string(r.dueKey) == key) << key;
    if (r.dueKey) {
        EXPECT_EQ(Prefs::getInt(r.dueKey), 1);
    }
    const std::pair<const char*, Dialogue*> chats[] = {
        {"level", tutorial->levelChat.get()}, {"decor", tutorial->decorChat.get()}, {"puzzle", tutorial->puzzleChat.get()}};
    for (const auto& [name, box] : chats) {
        // Only the chat named in the row may change; the other two must keep "first".
        const bool translated = r.chat && std::string(r.chat) == name;
        EXPECT_EQ(box->texts[0], translated ? engine::Localization::translate(r.term) : "first") << name;
        EXPECT_EQ(box->texts[1], "second");
    }
    // Both values go to 1 together with the room becoming active; a stage that opens no room
    // leaves them at 0.
    EXPECT_EQ(Prefs::getInt("Open Room"), r.roomOpened ? 1 : 0);
    EXPECT_EQ(Prefs::getInt("Start Building"), r.roomOpened ? 1 : 0);
    EXPECT_EQ(room(1)->gameObject()->activeSelf(), r.roomOpened);
    // The button of the next closed room shows once room 1 is open.
    EXPECT_EQ(shown(tutorial->openRoomBtn), r.roomOpened);

    // Flow3 swaps the level button for the puzzle button and also shows the extra decor button.
    // The ordinary decor button stays in all flows.
    const bool puzzleFirst = r.f == flow::Flow3;
    EXPECT_EQ(shown(tutorial->btnLevel), !puzzleFirst);
    EXPECT_EQ(shown(tutorial->btnPuzzle), puzzleFirst);
    EXPECT_EQ(shown(tutorial->btnDecorp), puzzleFirst);
    EXPECT_TRUE(shown(tutorial->btnDecor));
    // An empty stage compares unequal to 2, so a first start never counts as moved.
    const bool decorMoved = puzzleFirst && r.stage == 2;
    EXPECT_EQ(tutorial->btnDecor1->position() == tutorial->btnDecorStart->position(), decorMoved);
}

// Rows whose stage stays the same wait for a later step to move it on. The rows that open room 1
// advance in the same start: stage 3 of Flow1 and Flow3, stage 2 of Flow2. Flow3 also leaves stage
// 1 at once, without opening a room.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, FlowTable,
    ::testing::Values(Row{flow::Flow1, std::nullopt, Hint::Order, "level", "TutTalk1", "TutorialLevel", 1, false},
                      Row{flow::Flow1, 2, Hint::Decor, "decor", "TutTalk2", "TutorialDecor", 2, false},
                      Row{flow::Flow1, 3, Hint::None, nullptr, nullptr, nullptr, 4, true},
                      Row{flow::Flow1, 4, Hint::None, nullptr, nullptr, nullptr, 4, false},
                      Row{flow::Flow2, 1, Hint::Decor, "decor", "TutTalk1", "TutorialDecor", 1, false},
                      Row{flow::Flow2, 2, Hint::Mission, nullptr, nullptr, "TutorialMission", 3, true},
                      Row{flow::Flow2, 3, Hint::None, nullptr, nullptr, nullptr, 3, false},
                      Row{flow::Flow3, 1, Hint::Puzzle, "puzzle", "TutTalk1", nullptr, 2, false},
                      Row{flow::Flow3, 2, Hint::Decor, "decor", "TutTalk2", "TutorialDecor", 2, false},
                      Row{flow::Flow3, 3, Hint::None, nullptr, nullptr, nullptr, 4, true},
                      Row{flow::Flow3, 4, Hint::None, nullptr, nullptr, nullptr, 4, false}));

TEST_F(TutorialTest, Flow3SecondStartShowsTheDecorationHintAfterThePuzzleHint) {
    make(flow::Flow3);
    EXPECT_EQ(Prefs::getInt("Tutorial"), 2);
    EXPECT_TRUE(shown(tutorial->puzzleTutorial));
    // Only the object goes; the stored stage 2 stays, so the next make() acts as a second visit.
    engine::destroy(tutorial->gameObject());
    tick();
    make(flow::Flow3);
    EXPECT_TRUE(shown(tutorial->decorTutorial));
    EXPECT_EQ(Prefs::getInt("TutorialDecor"), 1);
}

TEST_F(TutorialTest, TheDecorationChatStandsAboveTheAvatarOnScreen) {
    auto* avatar = engine::GameObject::create("Avatar");
    // The chat is expected at the screen point of (1.25, 1), which is 0.75 to the left of this
    // avatar and 2 above it.
    avatar->transform()->setPosition({2, -1, 0});
    Prefs::setInt("Tutorial", 2);
    makeHouse();
    auto* go = engine::GameObject::create("Tutorial");
    go->setActive(false);
    tutorial = go->addComponent<TutorialController>();
    tutorial->mainC = avatar->transform();
    // Only the avatar and the chat are connected here; the hints and buttons stay unset.
    tutorial->chat = engine::ui::createUIObject("Chat", canvas_);
    go->setActive(true);
    step();
    const engine::Vec3 at = tutorial->chat->position();
    EXPECT_NEAR(at.x, screenAt(1.25f, 1).x, 1e-3f);
    EXPECT_NEAR(at.y, screenAt(1.25f, 1).y, 1e-3f);
}

// At stage 3 this flow normally sets both room values to 1. With room 2 already open that would
// take the house back, so they must stay as they are while the stage still moves to 4.
TEST_F(TutorialTest, AHouseAlreadyFurtherOnKeepsItsRoomsAtTheFirstDecorDone) {
    Prefs::setInt("Open Room", 2);
    Prefs::setInt("Start Building", 0);
    Prefs::setInt("Tutorial", 3);
    make(flow::Flow1);
    EXPECT_EQ(Prefs::getInt("Open Room"), 2);
    EXPECT_EQ(Prefs::getInt("Start Building"), 0);
    EXPECT_TRUE(room(2)->gameObject()->activeSelf());
    EXPECT_EQ(Prefs::getInt("Tutorial"), 4);
    // The button offers room 3 now, so the one of room 2 stays hidden.
    EXPECT_FALSE(shown(tutorial->openRoomBtn));
}

TEST_F(TutorialTest, SceneBoundStepsSetTheStage) {
    struct Case {
        int from;
        void (TutorialController::*step)();
        int to;
    };
    // Dress raises the stage to 3 but never lowers it, so 4 stays 4. DoneTutorial always ends at
    // 4. DoneTut adds one to whatever is stored: 2 becomes 3 and 4 becomes 5.
    const Case cases[] = {
        {1, &TutorialController::Dress, 3},        {3, &TutorialController::Dress, 3},
        {4, &TutorialController::Dress, 4},        {1, &TutorialController::DoneTutorial, 4},
        {4, &TutorialController::DoneTutorial, 4}, {2, &TutorialController::DoneTut, 3},
        {4, &TutorialController::DoneTut, 5},
    };
    // A Flow1 start at stage 4 changes nothing, so what follows comes from the called steps alone.
    Prefs::setInt("Tutorial", 4);
    make(flow::Flow1);
    for (const Case& c : cases) {
        Prefs::setInt("Tutorial", c.from);
        // Through std::invoke: GCC 12's vptr check miscompiles `member->*method` calls, leaving the
        // object pointer unset on the non-virtual path.
        std::invoke(c.step, tutorial);
        EXPECT_EQ(Prefs::getInt("Tutorial"), c.to) << "from " << c.from;
    }
    // The hint was hidden when made and a start leaves it so; the Dress calls switched it on.
    EXPECT_TRUE(shown(tutorial->dressTutorial));
}

// The typewriter box over a parent panel, with a next step.
class DialogueTest : public home_test::HomeTest {
protected:
    Dialogue* make(std::vector<std::string> texts, float delay = 0.5f) {
        panel = engine::ui::createUIObject("Panel", canvas_)->gameObject();
        engine::RectTransform* rect = engine::ui::createUIObject("Box", panel->transform());
        // Inactive until text, click and next step are connected, because the box starts as soon
        // as it is active.
        rect->gameObject()->setActive(false);
        box = rect->gameObject()->addComponent<Dialogue>();
        click = rect->gameObject()->addComponent<engine::Button>();
        label = engine::ui::createUIObject("Text", rect)->gameObject()->addComponent<engine::Text>();
        // Placeholder content that the start has to clear; otherwise it would be visible until the
        // first letter.
        label->setText("designer text");
        box->textComponent = label;
        box->texts = std::move(texts);
        box->delay = delay;
        next = engine::GameObject::create("Next");
        next->setActive(false);
        // The empty entry checks that the end of the chat passes over gaps in the list.
        box->nextStep = {next, nullptr};
        rect->gameObject()->setActive(true);
        step();
        return box;
    }
    // Steps frames for that many seconds.
    void wait(float s) { runFor(s); }

    engine::GameObject* panel = nullptr;
    Dialogue* box = nullptr;
    engine::Button* click = nullptr;
    engine::Text* label = nullptr;
    engine::GameObject* next = nullptr;
};

TEST_F(DialogueTest, TypesOneCodePointPerStepAndATagWhole) {
    struct Case {
        std::string text;
        std::vector<std::string> steps;
    };
    // Characters of two, three and four bytes each come out in one piece. A "<" without a closing
    // ">" is typed like an ordinary character, and a sequence cut off at the end of the text
    // becomes one last step.
    const Case cases[] = {
        {"", {}},
        {"Hi!", {"H", "i", "!"}},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}},
        {"a<b>c</b>", {"a", "<b>", "c", "</b>"}},
        {"<color=#ff0000>x</color>", {"<color=#ff0000>", "x", "</color>"}},
        {"1<2", {"1", "<", "2"}},
        {"\xE2\x82", {"\xE2\x82"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> steps;
        // Copied into strings for the comparison; the steps are taken as views, and the case's
        // text lives until the loop round ends.
        for (std::string_view s : Dialogue::TypingSteps(c.text)) steps.emplace_back(s);
        EXPECT_EQ(steps, c.steps) << c.text;
    }
}

TEST_F(DialogueTest, TypesAfterItsDelayAndClicksCompleteThenAdvanceThenFinish) {
    make({"Hey", "<b>Go</b>"});
    EXPECT_EQ(label->text(), "");
    wait(0.45f);
    EXPECT_EQ(label->text(), "");
    // Stops in the very frame in which the first letter appears; a fixed wait could already have
    // typed the second one.
    ASSERT_TRUE(runUntil([this] { return !label->text().empty(); }, 0.1f));
    EXPECT_TRUE(box->isTyping);
    EXPECT_EQ(label->text(), "H");
    wait(0.05f);
    EXPECT_EQ(label->text(), "He");
    // A click during typing completes the text at once and moves the index on, but does not start
    // the next one.
    click->onClick.raise();
    EXPECT_EQ(label->text(), "Hey");
    EXPECT_FALSE(box->isTyping);
    EXPECT_EQ(box->currentTextIndex, 1);
    // Time alone neither types more letters nor moves on to the second text.
    wait(0.5f);
    EXPECT_EQ(label->text(), "Hey");

    // The tag arrives whole, in the first step.
    click->onClick.raise();
    // The second text starts with the click itself, without the delay the first one had.
    EXPECT_EQ(label->text(), "<b>");
    // Enough for the three remaining steps: two letters and the closing tag.
    wait(0.2f);
    EXPECT_EQ(label->text(), "<b>Go</b>");
    EXPECT_FALSE(box->isTyping);
    EXPECT_EQ(box->currentTextIndex, 2);

    // The index now equals the number of texts, so this click ends the chat instead of typing.
    click->onClick.raise();
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(box->gameObject()->activeSelf());
    // Without a home camera only the box is hidden.
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(DialogueTest, AClickBeforeTheDelayedFirstTextTypesItOnce) {
    make({"Hello", "Bye"}, 1.0f);
    wait(0.2f);
    // The click comes at 0.2 seconds, while the first text is due at 1.0. If both started it, the
    // letters would be doubled or the index would end at 2.
    click->onClick.raise();
    wait(2.0f);
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_EQ(box->currentTextIndex, 1);
    EXPECT_FALSE(box->isTyping);
}

TEST_F(DialogueTest, WithoutTextsTheFirstClickShowsTheNextSteps) {
    // Index 0 already equals the number of texts, so the first click is also the last.
    make({});
    click->onClick.raise();
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(DialogueTest, WithTheHomeCameraTheEndHidesTheParentPanel) {
    auto* camera = engine::GameObject::create("HomeCamera")->addComponent<MainSceneCamera>();
    // The local variable hides the fixture's member of the same name, hence the explicit this.
    camera->cam = this->camera;
    camera->tut3Pos = engine::GameObject::create("TutorialPoint")->transform();
    make({});
    // Set after the box has started, which works because it is read only when the chat ends.
    box->mainSceneCamera = camera;
    click->onClick.raise();
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(DialogueTest, DoneTutorialsEndsOnlyStageThree) {
    // The final check reads the analytics names, so the SDK has to be running before the event is
    // sent.
    startSdk();
    runFor(0.5f);
    make({"a"});
    Prefs::setInt("Tutorial", 2);
    // At stage 2 the call does nothing: the stage stays, the panel stays and no event is sent.
    box->doneTutorials();
    EXPECT_EQ(Prefs::getInt("Tutorial"), 2);
    EXPECT_TRUE(panel->activeSelf());
    Prefs::setInt("Tutorial", 3);
    box->doneTutorials();
    EXPECT_EQ(Prefs::getInt("Tutorial"), 4);
    EXPECT_FALSE(panel->activeSelf());
    // One more frame before the names are read, so the event has been passed on. A count of
    // exactly 1 also shows that the stage 2 call sent none.
    tick();
    const auto names = analyticsNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "done_Tut3"), 1);
}

}  // namespace
