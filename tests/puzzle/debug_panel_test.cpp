/*
 * Runs the debug popup and the Korbit toast inside a booted test scene. The panel tests build the
 * popup from its prefab, find a button or switch on it by component type, and click it either in
 * its locked state or after unlocking it by hand. What a click did is read back from the saved
 * data blocks, the preferences and the switch colour. Where a value has to outlive a run, the test
 * saves, restarts the engine and builds the panel again. The toast test sets two popup roots side
 * by side, so that the parent tells which one was used.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Korbit/Game/FactoryPrefab.h"
#include "Korbit/Game/UINotificationText.h"
#include "Korbit/Runtime/Extensions/ExtensionsGameObject.h"
#include "Korbit/Runtime/Utilities/Popup/Popup.h"
#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"
#include "_Game 1/Scripts/Data/DataMaster.h"
#include "_Game 1/Scripts/Data/DataSettings.h"
#include "_Game 1/Scripts/Logic/Debug/DebugButton.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui.h"
#include "minigame_fixture.h"

using Game::DataMaster;

namespace {

// panel_ belongs to the current run, so call bootPanel again after a restart before using find.
class DebugPanelTest : public minigame_test::MinigameTest {
protected:
    // The debug popup in a test scene.
    void bootPanel() {
        boot([this] {
            auto* canvas = engine::ui::createCanvas("Canvas")->transform();
            panel_ = Korbit::ExtensionsGameObject::Create(*Game::FactoryPrefab::debugPopup(), canvas);
        });
    }
    template <class T>
    T* find() {
        return panel_->getComponentInChildren<T>(true);
    }
    static engine::Color colour(Game::DebugToggle* t) { return t->getComponent<engine::Image>()->color(); }
    // Takes the place of whatever would unlock the button in play. It needs an engine::Button on
    // the same object as the component passed in.
    static void unlock(engine::Component* c) { c->getComponent<engine::Button>()->setInteractable(true); }

    std::string fileText(const char* block) const {
        std::ifstream in(dataPath() / "Korbit" / block, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    engine::GameObject* panel_ = nullptr;
};

// A switch shows red for off and green for on.
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};

TEST_F(DebugPanelTest, EveryButtonIsLockedFromCreationAndClicksDoNothing) {
    bootPanel();
    auto buttons = panel_->getComponentsInChildren<Game::DebugButton>(true);
    // The count is asserted before the loops, because with an empty list they would pass without
    // checking anything.
    ASSERT_EQ(buttons.size(), 7u);
    for (auto* b : buttons) EXPECT_FALSE(interactable(b)) << b->name();
    for (auto* b : buttons) click(b);
    step();
    // The click on the clear-data button would end in a quit and the click on a switch would
    // change its colour, so these checks show that neither got through.
    EXPECT_FALSE(engine::Application::isQuitting());
    EXPECT_FALSE(DataMaster::adsBannerSkip().value());
    EXPECT_EQ(colour(find<Game::DebugToggleAdBannerSkip>()), kRed);
}

TEST_F(DebugPanelTest, SwitchesAreRedOnFirstRunAndGreenOnceSet) {
    bootPanel();
    for (auto* t : panel_->getComponentsInChildren<Game::DebugToggle>(true)) EXPECT_EQ(colour(t), kRed) << t->name();
    DataMaster::adsInterSkip().setValue(true);
    DataMaster::uiHidden().setValue(true);
    // Both switches live in one DataMaster block, so one Save covers them. It has to come before
    // the restart, which reads the values back from disk.
    DataMaster::Save();
    restart();
    bootPanel();
    EXPECT_EQ(colour(find<Game::DebugToggleAdInterSkip>()), kGreen);
    EXPECT_EQ(colour(find<Game::DebugToggleUIHidden>()), kGreen);
    // The two switches left alone must stay red, which shows that each colour follows its own
    // value.
    EXPECT_EQ(colour(find<Game::DebugToggleAdBannerSkip>()), kRed);
    EXPECT_EQ(colour(find<Game::DebugToggleAdRewardSkip>()), kRed);
}

TEST_F(DebugPanelTest, AnUnlockedSwitchFlipsItsSavedSwitch) {
    bootPanel();
    auto* toggle = find<Game::DebugToggleAdRewardSkip>();
    unlock(toggle);
    click(toggle);
    EXPECT_TRUE(DataMaster::adsRewardSkip().value());
    EXPECT_EQ(colour(toggle), kGreen);
    // The second click brings the value and the colour back, so the switch flips rather than only
    // turning on.
    click(toggle);
    EXPECT_FALSE(DataMaster::adsRewardSkip().value());
    EXPECT_EQ(colour(toggle), kRed);
}

TEST_F(DebugPanelTest, GoToLevelAndCurrencyDoNothingWhateverTheText) {
    bootPanel();
    auto* goTo = find<Game::DebugButtonGoToLevel>();
    auto* currency = find<Game::DebugButtonCurrency>();
    unlock(goTo);
    unlock(currency);
    engine::Log::Capture log;
    // A plain number, letters, an empty field, a number too large for 32 bits and a negative one:
    // none may log an error.
    for (const char* text : {"12", "abc", "", "99999999999999", "-3"}) {
        goTo->_ipfLevel->setText(text);
        click(goTo);
    }
    click(currency);
    step();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    EXPECT_EQ(engine::Prefs::getInt("Gem", 0), 0);
}

TEST_F(DebugPanelTest, ClearLeavesNoOldValuesAfterTheQuit) {
    bootPanel();
    // Every value here differs from the one expected after the clear, for example volume 0 against
    // 1 and index 7 against 0. A value that survived would therefore show.
    Game::DataSettings::musicVolume().setValue(0.0f);
    Game::DataSettings::vibration().setValue(false);
    DataMaster::adsBannerSkip().setValue(true);
    Game::DataRoomSort::index().setValue(7);
    engine::Prefs::setInt("Gem", 500);
    // Written to disk first, so the clear has stored data to remove and not just values in memory.
    Game::DataSettings::Save();
    DataMaster::Save();
    Game::DataRoomSort::Save();

    auto* clear = find<Game::DebugButtonClearData>();
    unlock(clear);
    click(clear);
    // The quit is given a few frames to take effect before it is checked.
    frames(3);
    EXPECT_TRUE(engine().hasQuit());

    // What the quit left on disk reads as defaults in the next run.
    restart();
    EXPECT_FLOAT_EQ(Game::DataSettings::musicVolume().value(), 1.0f);
    EXPECT_TRUE(Game::DataSettings::vibration().value());
    EXPECT_FALSE(DataMaster::adsBannerSkip().value());
    EXPECT_EQ(Game::DataRoomSort::index().value(), 0);
    EXPECT_FALSE(engine::Prefs::hasKey("Gem"));
}

class KorbitToastTest : public minigame_test::MinigameTest {};

TEST_F(KorbitToastTest, TheKorbitToastGoesUnderTheKorbitPopupRoot) {
    engine::Transform* korbitRoot = nullptr;
    engine::Transform* vantelRoot = nullptr;
    boot([&] {
        korbitRoot = engine::ui::createCanvas("KorbitPopups")->transform();
        vantelRoot = engine::ui::createCanvas("VantelPopups")->transform();
    });
    // Both managers get a root of their own. With only one set, the parent check below could not
    // tell them apart.
    Korbit::PopupManager::SetRoot(korbitRoot);
    Vantel::PopupManager::SetRoot(vantelRoot);
    Game::OnKorbit::UINotificationText::Push("Saved");
    auto toasts = engine::findObjectsOfType<Game::OnKorbit::UINotificationText>(true);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->transform()->parent(), korbitRoot);
    EXPECT_EQ(toasts[0]->_txtMain->text(), "Saved");
    EXPECT_TRUE(toasts[0]->gameObject()->activeSelf());
    seconds(1.9f);
    // The toast is switched off by now but still exists, so the pointer in toasts stays usable.
    EXPECT_FALSE(toasts[0]->gameObject()->activeSelf());
    Game::OnKorbit::UINotificationText::Push("Again");
    // Still one object after the second push: the hidden toast is shown again and no second one is
    // made.
    EXPECT_EQ(engine::findObjectsOfType<Game::OnKorbit::UINotificationText>(true).size(), 1u);
    EXPECT_TRUE(toasts[0]->gameObject()->activeSelf());
}

}  // namespace
