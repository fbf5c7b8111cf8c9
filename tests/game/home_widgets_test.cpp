/*
 * Checks the smaller home widgets: a fading canvas group, a label that counts up, a mask material,
 * an analytics relay and the panel of dressed characters. The group tests read alpha, the active
 * flag and event counters at chosen times around a fade. The character panel tests prepare the
 * album first and then run a step, since the widget dresses its slots when it starts.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "_GAME/Scripts/Data/DataAlbum.h"
#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "_Scripts/UI/CharacterButton.h"
#include "_Scripts/UI/CutOutMask.h"
#include "_Scripts/UI/FirebaseLogManager.h"
#include "_Scripts/UI/HearthCount.h"
#include "_Scripts/UI/UIGroup.h"
#include "VeltoSdk/VeltoSdk/Analytic/FirebaseManager.h"
#include "engine/render/animator.h"
#include "engine/services/analytics.h"
#include "game/costume_fixture.h"
#include "game/home_widgets_fixture.h"
#include "scenes/character_templates.h"

namespace {

using home_widgets_test::HomeWidgetsTest;

// Puts the group and its widget on one object and counts the show and hide events, so a test can
// tell an event raised inside the call from one raised at the end of a fade.
class HomeUIGroupTest : public HomeWidgetsTest {
protected:
    HomeUIGroupTest() {
        rect_ = uiObject("Group");
        group_ = rect_->gameObject()->addComponent<engine::CanvasGroup>();
        ui_ = rect_->gameObject()->addComponent<UIGroup>();
        ui_->_eventShow.add([this] { ++shows_; });
        ui_->_eventHide.add([this] { ++hides_; });
    }
    bool shown() const { return rect_->gameObject()->activeSelf(); }

    engine::RectTransform* rect_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    UIGroup* ui_ = nullptr;
    int shows_ = 0;
    int hides_ = 0;
};

TEST_F(HomeUIGroupTest, ShowOnAFullyVisibleGroupCompletesAtOnce) {
    group_->setInteractable(false);
    ui_->Show();
    // Checked before any step: with alpha already 1 there is nothing to fade, so Show has to
    // restore interaction and raise its event within the call itself.
    EXPECT_TRUE(group_->interactable());
    EXPECT_EQ(shows_, 1);
    step();
    EXPECT_FLOAT_EQ(group_->alpha(), 1);
    EXPECT_FALSE(engine::tweens::isTweening(group_));
}

TEST_F(HomeUIGroupTest, ShowFadesInOverTheTimeLeftForItsAlpha) {
    // A full fade takes 0.3 s and a partial one takes its share, 0.3 * (1 - alpha): from 0.5 that
    // is 0.15 s. The checks fall 0.05 s before the end and 0.02 s after it.
    const float cases[][2] = {{0, 0.3f}, {0.5f, 0.15f}};  // start alpha, fade time
    for (const auto& c : cases) {
        // Deactivated first, so that the test also proves that Show activates the object.
        rect_->gameObject()->setActive(false);
        group_->setAlpha(c[0]);
        ui_->Show();
        EXPECT_TRUE(shown());
        seconds(c[1] - 0.05f);
        EXPECT_LT(group_->alpha(), 1) << c[0];
        seconds(0.07f);
        EXPECT_FLOAT_EQ(group_->alpha(), 1) << c[0];
    }
}

TEST_F(HomeUIGroupTest, HideFadesOutThenHides) {
    ui_->Hide(false);
    EXPECT_FALSE(group_->interactable());
    EXPECT_EQ(hides_, 1);
    // Interaction and the event change at the call, but the object lasts until the fade ends:
    // still visible at 0.15 s, gone by 0.22 s.
    seconds(0.15f);
    EXPECT_TRUE(shown());
    EXPECT_GT(group_->alpha(), 0);
    seconds(0.07f);
    EXPECT_FALSE(shown());
    EXPECT_FLOAT_EQ(group_->alpha(), 0);
}

TEST_F(HomeUIGroupTest, HideImmediatelyHidesAtOnceAndStopsAFadeIn) {
    group_->setAlpha(0);
    ui_->Show();
    step();
    ui_->Hide(true);
    EXPECT_FALSE(shown());
    // An immediate hide leaves alpha where the fade-in had brought it, so the test compares with
    // the recorded value instead of 0. A tween still running would move it during the next half
    // second.
    const float alpha = group_->alpha();
    seconds(0.5f);
    EXPECT_FLOAT_EQ(group_->alpha(), alpha);
}

TEST_F(HomeUIGroupTest, HideOnAnInactiveGroupDoesNothing) {
    rect_->gameObject()->setActive(false);
    ui_->Hide(false);
    ui_->Hide(true);
    EXPECT_EQ(hides_, 0);
    EXPECT_TRUE(group_->interactable());
    // The group's own flag is switched back on below, so only its inactive parent can be the
    // reason that Hide does nothing.
    canvas_->gameObject()->setActive(false);  // hidden by a parent counts too
    rect_->gameObject()->setActive(true);
    ui_->Hide(false);
    EXPECT_EQ(hides_, 0);
}

TEST_F(HomeUIGroupTest, ShowInterruptsAFadeOut) {
    ui_->Hide(false);
    seconds(0.1f);
    ui_->Show();
    // Long enough for the interrupted fade-out to have hidden the object and for a full fade-in to
    // finish.
    seconds(0.5f);
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(group_->alpha(), 1);
}

TEST_F(HomeUIGroupTest, DestroyingTheGroupKillsItsTween) {
    ui_->Hide(false);
    // Removes only the component and leaves its object and canvas group alive. The object staying
    // active afterwards shows that the pending hide went away with the tween.
    engine::destroy(ui_);
    step();
    EXPECT_FALSE(engine::tweens::isTweening(group_));
    seconds(0.5f);
    EXPECT_TRUE(shown());
}

TEST_F(HomeWidgetsTest, UIGroupWithoutACanvasGroupIsANullReference) {
    auto* ui = uiObject("Bare")->gameObject()->addComponent<UIGroup>();
    EXPECT_THROW(ui->Show(), engine::NullReferenceError);
}

TEST_F(HomeWidgetsTest, HearthCountCountsUpToAWholeNumberFrom250To749AfterTwoSeconds) {
    for (int run = 0; run < 3; ++run) {
        // A fixed seed per run (0, 7919, 15838) makes the random targets repeatable while still
        // trying more than one.
        engine::Random::seed(run * 7919);
        auto* rect = uiObject("Hearts");
        auto* label = rect->gameObject()->addComponent<engine::Text>();
        label->setText("-");
        rect->gameObject()->addComponent<HearthCount>();
        // The label is left alone for the first two seconds, so it still reads "-" at 1.9 s. At
        // 2.9 s it shows a value on the way up, and by 4.1 s the final one.
        seconds(1.9f);
        EXPECT_EQ(label->text(), "-");
        seconds(1.0f);
        int middle = -1;
        // The parse result is not checked here: if the text is no number, middle keeps its -1 and
        // fails the comparison with 0 below.
        std::from_chars(label->text().data(), label->text().data() + label->text().size(), middle);
        seconds(1.2f);
        int final = -1;
        auto [end, ec] = std::from_chars(label->text().data(), label->text().data() + label->text().size(), final);
        ASSERT_EQ(ec, std::errc()) << label->text();
        // Parsing has to stop at the very end of the text, which rules out a fraction or any other
        // trailing characters.
        EXPECT_EQ(end, label->text().data() + label->text().size());
        EXPECT_GE(final, 250);
        EXPECT_LE(final, 749);
        EXPECT_GT(middle, 0);
        EXPECT_LT(middle, final);
        engine::destroy(rect->gameObject());
        step();
    }
}

TEST_F(HomeWidgetsTest, CutOutMaskDrawsOnlyOutsideTheStencil) {
    auto* mask = uiObject("Overlay")->gameObject()->addComponent<CutOutMask>();
    auto base = std::make_shared<engine::Material>("Overlay Material");
    base->setColor("_Color", {0, 0, 0, 0.7f});
    mask->setMaterial(base);
    // The stencil setting goes on a copy. The drawn material keeps the name and color of its base,
    // while the base and the shared default material gain no such property, so other graphics that
    // use them are unaffected.
    engine::MaterialPtr drawn = mask->materialForRendering();
    EXPECT_EQ(drawn->getInt("_StencilComp"), 6);
    EXPECT_EQ(drawn->name(), "Overlay Material");
    EXPECT_FLOAT_EQ(drawn->getColor("_Color").a, 0.7f);
    EXPECT_FALSE(base->hasProperty("_StencilComp"));
    EXPECT_FALSE(engine::Graphic::defaultMaterial()->hasProperty("_StencilComp"));
    // With its own material removed, the mask still has to supply one that carries the stencil
    // setting.
    mask->setMaterial(nullptr);
    EXPECT_EQ(mask->materialForRendering()->getInt("_StencilComp"), 6);
}

TEST_F(HomeWidgetsTest, FirebaseLogSendsTheEventOnceAnalyticsIsAvailable) {
    auto& analytics = engine::services::Analytics::instance();
    auto* relay = engine::GameObject::create("Relay")->addComponent<FirebaseLogManager>();
    relay->FirebaseLog("open_shop");
    EXPECT_EQ(analytics.record().count("logEvent"), 0);
    Velto::FirebaseManager::firebaseInitialized() = true;
    // Exactly one event is recorded after this, so the call made before initialization was dropped
    // and not queued for later.
    relay->FirebaseLog("open_shop");
    auto sent = analytics.record().named("logEvent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args["name"], "open_shop");
    EXPECT_EQ(sent[0].args["parameters"]["success"], 1);
}

// Uses the costume fixture because its slots hold real characters whose outfits are compared. The
// panel carries an animator with three states and two buttons, each with a character as its child.
class HomeCharacterButtonTest : public costume_test::CostumeTest {
protected:
    HomeCharacterButtonTest() {
        // The fixture is built anew for each test, but a static local is initialized once per
        // process, so the templates are registered a single time.
        static const bool registered = (scenes::registerCharacterTemplates(), true);
        (void)registered;
        canvas_ = engine::ui::createCanvas("Canvas")->transform();
        panel_ = engine::ui::createUIObject("CharacterPanel", canvas_)->gameObject();
        animator_ = panel_->addComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->states = {{"Idle", {"Idle", 1, true}}, {"Open", {"Open", 0.5f, false}}, {"Close", {"Close", 0.5f, false}}};
        animator_->setController(controller);
        std::vector<engine::Button*> slots;
        for (int i = 0; i < 2; ++i) {
            auto* slot = engine::ui::createUIObject("Slot" + std::to_string(i), panel_->transform());
            slots.push_back(slot->gameObject()->addComponent<engine::Button>());
            auto* go = engine::Template::find(std::string(scenes::kCharacterTemplate))->instantiate();
            go->transform()->setParent(slot, false);
            characters_.push_back(go->getComponent<Game::Character>());
        }
        step();  // the slot characters are set up (in their base outfit) before the panel starts
        // Added after that step, so the widget starts at the first step of each test. Until then a
        // test can still fill the album or add slots.
        widget_ = panel_->addComponent<CharacterButton>();
        for (engine::Button* slot : slots) widget_->charBtn.push_back(slot);
        widget_->btnAdd = engine::ui::createUIObject("Add", panel_->transform())->gameObject()->addComponent<engine::Button>();
    }

    engine::Transform* canvas_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    engine::Animator* animator_ = nullptr;
    CharacterButton* widget_ = nullptr;
    std::vector<Game::Character*> characters_;
};

TEST_F(HomeCharacterButtonTest, SlotsWearTheAlbumOutfitsAfterThePlayers) {
    // The first album entry is the player's and is skipped: slot 0 wears entry 1, and slot 1 wears
    // entry 2.
    Game::DataAlbum::datas() = {Game::AlbumData({"hat_cap"}), Game::AlbumData({"hat_witch"}),
                                Game::AlbumData({"dress_blue", "glasses_sun"})};
    step();
    EXPECT_EQ(characters_[0]->skin()->GetCostumesArray(), (std::vector<std::string>{"hat_witch"}));
    EXPECT_EQ(characters_[1]->skin()->GetCostumesArray(), (std::vector<std::string>{"dress_blue", "glasses_sun"}));
    EXPECT_EQ(widget_->animator.get(), animator_);
}

TEST_F(HomeCharacterButtonTest, OpenAndCloseSwitchTheAnimatorAtOnce) {
    step();
    // No step runs between the calls and the checks, so the state has to switch inside Open and
    // Close, without a blend.
    widget_->Open();
    EXPECT_FALSE(animator_->isInTransition());
    EXPECT_EQ(animator_->currentState(), "Open");
    widget_->Close();
    EXPECT_EQ(animator_->currentState(), "Close");
}

TEST_F(HomeCharacterButtonTest, TheAddButtonIsBoundAndChangesNothing) {
    Game::DataAlbum::datas() = {Game::AlbumData({"hat_cap"}), Game::AlbumData({"hat_witch"})};
    step();
    EXPECT_EQ(widget_->btnAdd->onClick.size(), 1u);
    engine::Log::Capture log;
    widget_->btnAdd->onClick.raise();
    EXPECT_EQ(Game::DataAlbum::datas().size(), 2u);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(HomeCharacterButtonTest, ASlotWithoutACharacterIsReportedAtStart) {
    auto* empty = engine::ui::createUIObject("Empty", panel_->transform());
    // The fixture already made slots 0 and 1, so this one is number 2 in the message. It has to be
    // added before the step that starts the widget.
    widget_->charBtn.push_back(empty->gameObject()->addComponent<engine::Button>());
    engine::Log::Capture log;
    step();
    EXPECT_TRUE(log.contains("slot 2 has no character"));
}

}  // namespace
