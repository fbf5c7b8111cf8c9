// The decoration walk-through: its locks at every step, the events that advance it, its end, and
// the room clean that finishes it too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_Scripts/DecorGameplay/DecorCanvas.h"
#include "_Scripts/DecorGameplay/DecorTutorial.h"
#include "_Scripts/DecorGameplay/ObjectCanvas.h"
#include "_Scripts/UI/TabBtn.h"
#include "_Scripts/UI/TabControl.h"
#include "decor_fixture.h"
#include "engine/core/log.h"
#include "engine/store/file.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace decor_test {
namespace {

using engine::Prefs;

// Drives the decoration walk-through in a loaded scene by raising the same hub events and button
// clicks a player causes. After each one it reads the step counter progress1, the set of controls
// that still take clicks, and where the hand stands. The preferences carry the state across:
// "TutorialDecor" makes the walk-through due, and "Tutorial" holds the stage, which goes from 2 to
// 3 at the end. Both must be set before the scene opens.
class DecorTutorialTest : public DecorTest {
protected:
    // The keys go in before openScene because the walk-through takes them up while the scene
    // starts; by the time this returns, a due "TutorialDecor" has already been removed.
    void open(bool due) {
        Prefs::setInt("Tutorial", 2);
        if (due) Prefs::setInt("TutorialDecor", 1);
        openScene();
    }
    static DecorTutorial& tutorial() { return *DecorTutorial::instance(); }
    // Keeps the tab control's own order, so an index here is the n of "T<n>": 5 is the bed tab and
    // 6 the table tab.
    static std::vector<engine::Button*> tabButtons() {
        std::vector<engine::Button*> out;
        for (const auto& t : tutorial().tabControl->tabs) out.push_back(t->btn.get());
        return out;
    }
    // Which of the shop's and scene's controls take clicks: "T<n>" tabs, "I0" the first item,
    // "I" any other item, "S" save, "H" leave.
    static std::vector<std::string> unlocked() {
        std::vector<std::string> out;
        const auto tabs = tabButtons();
        for (std::size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i]->interactable()) out.push_back("T" + std::to_string(i));
        const auto& items = DecorCanvas::instance()->itemBtn;
        if (items[0]->interactable()) out.push_back("I0");
        // One open item is enough for "I", so a list without it proves that every item after the
        // first is locked.
        for (std::size_t i = 1; i < items.size(); ++i)
            if (items[i]->interactable()) {
                out.push_back("I");
                break;
            }
        if (tutorial().btn_Save->interactable()) out.push_back("S");
        if (tutorial().home->interactable()) out.push_back("H");
        return out;
    }
    // Built in the order unlocked() pushes its entries, since the two vectors are compared element
    // by element.
    static std::vector<std::string> everything() {
        std::vector<std::string> all;
        for (int i = 0; i < TabControl::TabCount; ++i) all.push_back("T" + std::to_string(i));
        all.insert(all.end(), {"I0", "I", "S", "H"});
        return all;
    }
    // Null when the object has no Props or its canvas is unset, so callers assert or know the prop
    // before using the panel.
    static ObjectCanvas* panelOf(engine::GameObject* o) {
        Props* p = propOf(o);
        return p && p->canvas ? p->canvas->getComponent<ObjectCanvas>() : nullptr;
    }
    static engine::Transform* handParent() { return tutorial().hand1->parent(); }
    // Compares world positions, so it holds whatever parent and scale the hand currently has.
    static bool handOn(engine::Transform* target) {
        return engine::Vec3::distance(tutorial().hand1->position(), target->position()) < 1e-3f;
    }
};

TEST_F(DecorTutorialTest, WithoutItsKeyNothingIsLockedAndNoHandShows) {
    open(false);
    EXPECT_EQ(unlocked(), everything());
    EXPECT_FALSE(tutorial().tut1->activeSelf());
    EXPECT_FALSE(tutorial().hand1->gameObject()->activeInHierarchy());
    // These two events would advance a running walk-through; here the counter has to stay at 0.
    hub().TabClick(PropClass::Bed);
    hub().Drop();
    EXPECT_EQ(tutorial().progress1, 0);
    EXPECT_EQ(Prefs::getInt("Tutorial"), 2);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::getInt("click", -1), 0);
}

TEST_F(DecorTutorialTest, WalksThroughItsStepsWithOnlyTheNextOneOpen) {
    open(true);
    EXPECT_FALSE(Prefs::hasKey("TutorialDecor"));
    EXPECT_TRUE(tutorial().tut1->activeSelf());
    // The tab bar's own first click came before the walk-through listened.
    EXPECT_EQ(tutorial().progress1, 0);
    // At step 0 even the tabs and the leave button are locked: the player can do nothing but
    // handle the starting prop.
    EXPECT_TRUE(unlocked().empty());
    ASSERT_FALSE(manager().listObjects.empty());
    EXPECT_EQ(tutorial().defaultProps.get(), manager().listObjects.front().get());
    // A handle rather than a raw pointer, because step 1 destroys the object and the handle then
    // tests false.
    engine::Handle<engine::GameObject> starting = tutorial().defaultProps;

    // 0: the starting prop is picked and let go.
    Props* first = propOf(starting.get());
    pointAt(first->transform()->position());
    first->OnPress();
    first->OnRelease();
    tick();
    EXPECT_EQ(tutorial().progress1, 1);
    ObjectCanvas* panel = panelOf(starting.get());
    ASSERT_NE(panel, nullptr);
    // The hand becomes a child of the prop's panel, which is why its local scale is set to a panel
    // value.
    EXPECT_EQ(handParent(), panel->transform());
    EXPECT_FLOAT_EQ(tutorial().hand1->localScale().x, DecorTutorial::PanelHandScale);
    EXPECT_TRUE(handOn(panel->clear->transform()));
    // With rotate and place locked, clear is the one way forward from this step.
    EXPECT_FALSE(panel->rotate->interactable());
    EXPECT_FALSE(panel->place->interactable());
    EXPECT_TRUE(panel->clear->interactable());

    // 1: clear takes it away; the bed tab opens.
    panel->clear->onClick.raise();
    // A frame is stepped before the handle is tested, so that the removal has taken effect.
    tick();
    EXPECT_FALSE(starting);
    EXPECT_EQ(tutorial().progress1, 2);
    EXPECT_EQ(unlocked(), std::vector<std::string>{"T5"});
    EXPECT_EQ(handParent(), tabButtons()[5]->transform());
    EXPECT_TRUE(handOn(tabButtons()[5]->transform()));

    // A drop after the first step leads nowhere.
    hub().Drop();
    EXPECT_EQ(tutorial().progress1, 2);

    // 2: the bed tab; the first item opens.
    tabButtons()[5]->gameObject()->getComponent<TabBtn>()->Clicked();
    EXPECT_EQ(tutorial().progress1, 3);
    EXPECT_EQ(unlocked(), (std::vector<std::string>{"T5", "I0"}));
    EXPECT_TRUE(handOn(DecorCanvas::instance()->itemBtn[0]->transform()));

    // 3: a bed is spawned; the hand goes to its place button.
    Props* bed = spawn(PropClass::Bed, 0);
    ASSERT_NE(bed, nullptr);
    // Spawning through the shop event is what advances the step; no drag is needed.
    EXPECT_EQ(tutorial().progress1, 4);
    ObjectCanvas* bedPanel = panelOf(bed->gameObject());
    EXPECT_EQ(handParent(), bedPanel->transform());
    EXPECT_TRUE(handOn(bedPanel->place->transform()));
    EXPECT_EQ(tutorial().hand1->sizeDelta(), (engine::Vec2{2, 2}));
    EXPECT_FALSE(bedPanel->clear->interactable());
    // Step 4 waits for the place button, so letting the bed go must not count.
    hub().Drop();
    EXPECT_EQ(tutorial().progress1, 4);

    // 4: placed; the tab area moves aside and the table tab opens.
    const float tabX = tutorial().tab->anchoredPosition().x;
    bedPanel->place->onClick.raise();
    runFor(0.1f);
    EXPECT_EQ(tutorial().progress1, 5);
    EXPECT_FLOAT_EQ(tutorial().tab->anchoredPosition().x, tabX - 200);
    // Locks open cumulatively: the bed tab and first item from earlier steps stay usable beside
    // the new table tab.
    EXPECT_EQ(unlocked(), (std::vector<std::string>{"T5", "T6", "I0"}));
    EXPECT_TRUE(handOn(tabButtons()[6]->transform()));

    // 5 and 6: the table tab, then a table with the hand on its rotate button.
    hub().TabClick(PropClass::Table);
    // Raised on the hub directly, whereas the bed tab above went through its TabBtn; both advance
    // the step.
    EXPECT_EQ(tutorial().progress1, 6);
    EXPECT_TRUE(handOn(DecorCanvas::instance()->itemBtn[0]->transform()));
    Props* table = spawn(PropClass::Table, 0);
    EXPECT_EQ(tutorial().progress1, 7);
    ObjectCanvas* tablePanel = panelOf(table->gameObject());
    EXPECT_TRUE(handOn(tablePanel->rotate->transform()));
    EXPECT_FALSE(tablePanel->clear->interactable());
    // The stage is still 2 one step before the end, so quitting here would not record the
    // walk-through as done.
    EXPECT_EQ(Prefs::getInt("Tutorial"), 2);

    // 7: rotate ends it.
    hub().Rotate();
    EXPECT_EQ(tutorial().progress1, 8);
    EXPECT_FALSE(tutorial().hand1->gameObject()->activeSelf());
    EXPECT_EQ(unlocked(), everything());
    EXPECT_EQ(Prefs::getInt("Tutorial"), 3);
    EXPECT_FALSE(Prefs::hasKey("TutorialDecor"));

    // Later events change nothing.
    hub().TabClick(PropClass::Chair);
    hub().Rotate();
    EXPECT_EQ(Prefs::getInt("Tutorial"), 3);
    EXPECT_EQ(unlocked(), everything());
}

TEST_F(DecorTutorialTest, WithNoPlacedPropItStartsAtTheBedTab) {
    nlohmann::json layout = nlohmann::json::parse(engine::store::readAll(std::filesystem::path(HM_CONTENT_DIR) /
                                                                         "Resources/HomeData/RoomData.json")
                                                      .value());
    // Empties each prop list but keeps the rooms and their class keys. Dropping a room instead
    // would bring it back from the seed, props included. The binding refers into the layout, so
    // the assignment changes it in place.
    for (auto& room : layout["roomData"])
        for (auto& [name, list] : room["props"].items()) list = nlohmann::json::array();
    ASSERT_TRUE(engine::store::writeAtomic(DataManager::RoomDataPath(), layout.dump()));
    // Capturing has to begin before the scene opens, since the warning is logged during the
    // opening.
    engine::Log::Capture log;
    open(true);
    EXPECT_TRUE(manager().listObjects.empty());
    // Steps 0 and 1 need a placed prop to pick up and clear, so the counter starts at 2 with the
    // bed tab open.
    EXPECT_EQ(tutorial().progress1, 2);
    EXPECT_EQ(unlocked(), std::vector<std::string>{"T5"});
    EXPECT_TRUE(handOn(tabButtons()[5]->transform()));
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "no placed prop"), 1);
}

TEST_F(DecorTutorialTest, EveryRoomCleanUnlocksEverythingAndRaisesTheStage) {
    open(true);
    EXPECT_TRUE(unlocked().empty());
    // Cleaning progress ends the walk-through from step 0, without any of its steps being taken.
    hub().IncreaseProgress();
    EXPECT_EQ(unlocked(), everything());
    EXPECT_EQ(Prefs::getInt("Tutorial"), 3);
    // Once a room is clean, more cleaning of it changes nothing.
    hub().IncreaseProgress();
    EXPECT_EQ(Prefs::getInt("Tutorial"), 3);
}

TEST_F(DecorTutorialTest, TheSecondWalkThroughSlidesItsHandAndLocksTheShop) {
    open(false);
    DecorTutorial& t = tutorial();
    // Called directly on a scene whose first walk-through is not due, so the locks checked below
    // come from this setup alone.
    t.Tutorial_2_Setup();
    EXPECT_TRUE(t.objectParent->activeSelf());
    EXPECT_FALSE(t.btn_Save->interactable());
    EXPECT_FALSE(t.home->interactable());
    EXPECT_FALSE(DecorCanvas::instance()->itemBtn[0]->interactable());
    engine::Transform* marks = t.objectParent->transform();
    // The slide runs from the first mark, shifted by -1 on each axis, to the second mark's exact
    // position.
    const engine::Vec3 from = marks->getChild(0)->position() - engine::Vec3{1, 1, 1};
    const engine::Vec3 to = marks->getChild(1)->position();
    EXPECT_TRUE(t.hand2->gameObject()->activeSelf());
    EXPECT_LT(engine::Vec3::distance(t.hand2->position(), from), 1e-3f);
    runFor(0.5f);
    const float way = engine::Vec3::distance(from, to);
    EXPECT_LT(engine::Vec3::distance(t.hand2->position(), from), way);
    // Half a second in, the hand must be past the midpoint: less than half the way remains.
    EXPECT_LT(engine::Vec3::distance(t.hand2->position(), to), way * 0.5f);
    // Brings the total to about 1.05 seconds, just after the hand has jumped back, so it should be
    // within a fifth of the way from the start.
    runFor(0.55f);
    // The loop starts again from the start point.
    EXPECT_LT(engine::Vec3::distance(t.hand2->position(), from), way * 0.2f);
    t.DisableHand2Tutorial();
    EXPECT_FALSE(t.hand2->gameObject()->activeSelf());
    t.EnableHand2Tutorial();
    EXPECT_TRUE(t.hand2->gameObject()->activeSelf());
}

}  // namespace
}  // namespace decor_test
