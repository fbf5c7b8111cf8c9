/*
 * Checks what a purchase does to the gem balance and how the bar displays it. The balance is the
 * "Gem" key in Prefs; a successful Purchase lowers it and posts EventCurrencyChange on the static
 * bus, which reaches both the fixture's counter and a started bar. The bar then moves its label to
 * the new balance over its update duration. Tests store a balance, make the bar and run a step to
 * start it before they buy.
 */
#include "Vantel/Runtime/Patterns/EventBus/StaticBus.h"
#include "_GAME/Scripts/Event/EventCurrencyChange.h"
#include "_GAME/Scripts/Logic/Currency/CurrencyBar.h"
#include "_GAME/Scripts/Logic/Currency/CurrencyHelper.h"
#include "engine/store/prefs.h"
#include "ui_kit_fixture.h"

using Game::CurrencyHelper;

namespace {

class CurrencyTest : public ui_kit_test::UiKitTest {
protected:
    CurrencyTest() {
        token_ = Vantel::StaticBus<Game::EventCurrencyChange>::Subscribe([this](Game::EventCurrencyChange&) { ++posts_; });
    }
    // The handler captures this, so it has to leave the bus before the fixture is gone.
    ~CurrencyTest() override { Vantel::StaticBus<Game::EventCurrencyChange>::Unsubscribe(token_); }

    Game::CurrencyBar* makeBar(float updateDuration = 0.7f) {
        engine::RectTransform* rect = engine::ui::createUIObject("Gems", canvas_);
        auto* text = rect->gameObject()->addComponent<engine::Text>();
        auto* bar = rect->gameObject()->addComponent<Game::CurrencyBar>();
        bar->_txtCount = text;
        bar->_updateDuration = updateDuration;
        return bar;
    }
    // std::stoi throws on text that does not begin with a number, so the bar must have written its
    // label first.
    static int shown(Game::CurrencyBar* bar) { return std::stoi(bar->_txtCount->text()); }

    engine::ListenerToken token_ = 0;
    int posts_ = 0;
};

TEST_F(CurrencyTest, PurchaseSpendsOnlyWhatTheBalanceHolds) {
    struct Case {
        int balance, amount;
        bool bought;
        int after;
    };
    // posts_ runs on across the cases: 1, 1, 2, 3. A refused purchase posts nothing, while buying
    // for 0 with 0 gems still counts as a purchase.
    const Case cases[] = {{50, 50, true, 0}, {49, 50, false, 49}, {120, 30, true, 90}, {0, 0, true, 0}};
    int posts = 0;
    for (const Case& c : cases) {
        engine::Prefs::setInt("Gem", c.balance);
        EXPECT_EQ(CurrencyHelper::Purchase(c.amount), c.bought) << c.balance << "/" << c.amount;
        EXPECT_EQ(engine::Prefs::getInt("Gem"), c.after) << c.balance << "/" << c.amount;
        if (c.bought) ++posts;
        EXPECT_EQ(posts_, posts);
    }
}

TEST_F(CurrencyTest, TooLowBalanceShowsTheToastAndLeavesNoKeyBehind) {
    EXPECT_FALSE(CurrencyHelper::Purchase(1));
    EXPECT_FALSE(engine::Prefs::hasKey("Gem"));
    EXPECT_EQ(toastText(), "Not enough gem!");
    EXPECT_TRUE(toastShowing());
    EXPECT_EQ(posts_, 0);
}

TEST_F(CurrencyTest, BarShowsTheStoredBalanceWhenItStarts) {
    engine::Prefs::setInt("Gem", 345);
    Game::CurrencyBar* bar = makeBar();
    step();
    EXPECT_EQ(bar->_txtCount->text(), "345");
    EXPECT_EQ(Game::CurrencyBar::value(), 345);
}

TEST_F(CurrencyTest, BarCountsDownAfterEachPurchaseFromWhereItWasHeading) {
    engine::Prefs::setInt("Gem", 100);
    Game::CurrencyBar* bar = makeBar();
    step();
    ASSERT_TRUE(CurrencyHelper::Purchase(30));
    EXPECT_EQ(bar->currentValue(), 70);
    seconds(0.2f);
    const int midway = shown(bar);
    EXPECT_LT(midway, 100);
    EXPECT_GT(midway, 70);
    ASSERT_TRUE(CurrencyHelper::Purchase(20));
    // The second count starts at 70, the target of the first, and not at the midway number, so one
    // step later the label is at most 70 and still above 50.
    step();
    EXPECT_LE(shown(bar), 70);
    EXPECT_GT(shown(bar), 50);
    seconds(0.75f);
    EXPECT_EQ(shown(bar), 50);
}

TEST_F(CurrencyTest, BarCountsOnUnscaledTime) {
    engine::Prefs::setInt("Gem", 10);
    Game::CurrencyBar* bar = makeBar();
    step();
    engine::Time::setTimeScale(0);
    ASSERT_TRUE(CurrencyHelper::Purchase(10));
    seconds(0.8f);
    EXPECT_EQ(shown(bar), 0);
    engine::Time::setTimeScale(1);
}

TEST_F(CurrencyTest, BarWithoutACountJumpsAndAnUnchangedBalanceJustShows) {
    engine::Prefs::setInt("Gem", 40);
    Game::CurrencyBar* bar = makeBar(0);
    step();
    ASSERT_TRUE(CurrencyHelper::Purchase(15));
    EXPECT_EQ(shown(bar), 25);
    // The balance has not changed, yet a post must still rewrite the label; no step runs in
    // between.
    bar->_txtCount->setText("stale");
    Vantel::StaticBus<Game::EventCurrencyChange>::Post();
    EXPECT_EQ(shown(bar), 25);
}

TEST_F(CurrencyTest, GemsChangedElsewhereShowWhenTheBarNextStarts) {
    engine::Prefs::setInt("Gem", 5);
    Game::CurrencyBar* bar = makeBar();
    step();
    // A direct write to Prefs posts no event, so the running bar stays at 5.
    engine::Prefs::setInt("Gem", 500);
    step();
    EXPECT_EQ(shown(bar), 5);
    Game::CurrencyBar* next = makeBar();
    step();
    EXPECT_EQ(shown(next), 500);
}

TEST_F(CurrencyTest, DestroyedBarLeavesTheBus) {
    engine::Prefs::setInt("Gem", 100);
    Game::CurrencyBar* bar = makeBar();
    step();
    ASSERT_TRUE(CurrencyHelper::Purchase(10));
    engine::destroy(bar->gameObject());
    step();
    EXPECT_TRUE(CurrencyHelper::Purchase(10));
    seconds(1.0f);
    EXPECT_EQ(engine::Prefs::getInt("Gem"), 80);
}

}  // namespace
