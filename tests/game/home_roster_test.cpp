/*
 * Checks the roster of extra characters: its buttons, the characters set loose on the path, the
 * list of loose ids kept in the "npc" preference, and the ad that later outfits need. RosterTest
 * wires up an inactive roster; a test fills the album and switches the roster on through start(),
 * then acts through the manager, a button or a dragged character. Setting a character loose hides
 * its button and stores its id, and removing it reverses both, so most tests check these together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_GAME/Scripts/Data/DataAlbum.h"
#include "_Scripts/NPC/NpcManager.h"
#include "_Scripts/NPC/NpcUIButton.h"
#include "engine/path/path_curve.h"
#include "engine/render/animator.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"
#include "game/home_fixture.h"

namespace {

using home_test::HomeTest;

// Button ids run one behind outfits: id 0 stands for outfit 1, id 1 for outfit 2. Outfit 0 has no
// button.
class RosterTest : public HomeTest {
protected:
    RosterTest() {
        // Stored before the house and the roster exist, so both start with it.
        engine::Prefs::setInt("Tutorial", 4);
        makeHouse();
        auto* pathObject = engine::GameObject::create("Path");
        auto* path = pathObject->addComponent<engine::PathCurve>();
        // A straight path ten units long, which makes a distance along it easy to work out: x + 5.
        path->setPoints({{-5, -3, 0}, {5, -3, 0}});
        auto* go = engine::GameObject::create("Roster");
        // The roster must not start before its prefabs, path and buttons are set and the album has
        // its size.
        go->setActive(false);
        roster = go->addComponent<NpcManager>();
        roster->npcPrefab = engine::Template::find(std::string(scenes::kRosterCharacterTemplate));
        roster->btnPrefab = engine::Template::find(std::string(scenes::kRosterButtonTemplate));
        roster->path = {path};
        engine::RectTransform* panel = engine::ui::createUIObject("Panel", canvas_);
        roster->content = panel->gameObject()->addComponent<engine::GridLayoutGroup>();
        engine::RectTransform* add = engine::ui::createUIObject("Add", canvas_);
        // Must be the first child of the add button, because adBadgeShown() looks it up by that
        // position.
        engine::ui::createUIObject("AdBadge", add);
        roster->AddNewNpc = add->gameObject()->addComponent<engine::Button>();
        engine::RectTransform* remove = engine::ui::createUIObject("Remove", canvas_);
        remove->setPosition({900, 100, 0});
        roster->removeBtn = remove->gameObject()->addComponent<engine::Button>();
    }

    // The album with `outfits` outfits, then the roster started.
    void start(int outfits) {
        while (Game::CharacterHelper::GetCount() < outfits) Game::CharacterHelper::Add();
        roster->gameObject()->setActive(true);
        step();
    }
    bool adBadgeShown() const { return roster->AddNewNpc->transform()->getChild(0)->gameObject()->activeSelf(); }
    bool buttonShown(int id) const { return roster->charBtn[static_cast<std::size_t>(id)]->gameObject()->activeSelf(); }
    // Finds the characters currently in the scene, so its size is the number set loose.
    std::vector<NPCsUtilitis*> outside() { return engine::findObjectsOfType<NPCsUtilitis>(); }

    NpcManager* roster = nullptr;
};

struct OutfitCase {
    int outfits;
    bool badge;
};

class RosterSizeTest : public RosterTest, public testing::WithParamInterface<OutfitCase> {};

// One outfit gives no buttons and no badge, since the next outfit is free. From two on, the badge
// shows that an ad is needed.
TEST_P(RosterSizeTest, OneButtonPerExtraOutfitAndTheAdBadgeFromTheSecond) {
    start(GetParam().outfits);
    ASSERT_EQ(static_cast<int>(roster->charBtn.size()), GetParam().outfits - 1);
    for (std::size_t i = 0; i < roster->charBtn.size(); ++i)
        EXPECT_EQ(roster->charBtn[i]->getComponent<NpcUIButton>()->id, static_cast<int>(i));
    EXPECT_EQ(adBadgeShown(), GetParam().badge);
    EXPECT_EQ(engine::Prefs::getString("npc", "missing"), "");
    EXPECT_TRUE(outside().empty());
}

INSTANTIATE_TEST_SUITE_P(Outfits, RosterSizeTest,
                         testing::Values(OutfitCase{1, false}, OutfitCase{2, true}, OutfitCase{3, true}),
                         [](const testing::TestParamInfo<OutfitCase>& info) {
                             // The outfit count keeps the names unique, as parameterised tests
                             // require.
                             return std::to_string(info.param.outfits) + "Outfits";
                         });

// Follows id 1 from being set loose, through a repeated request, to being dropped on the remove
// button.
TEST_F(RosterTest, SetLooseAndRemovedTheRosterIsSaved) {
    start(3);
    roster->InstantiateNPC(1, 2, -1);
    step();
    ASSERT_EQ(outside().size(), 1u);
    NPCsUtilitis* npc = outside()[0];
    EXPECT_EQ(npc->CostomeIndex, 2);
    EXPECT_FALSE(buttonShown(1));
    EXPECT_TRUE(buttonShown(0));
    EXPECT_EQ(engine::Prefs::getString("npc"), "1/");
    // Dropped at x 2, the nearest path point is (2, -3), seven units from the start at x -5.
    EXPECT_NEAR(npc->distanceTravelled, 7, 0.05f) << "it joins the path at the point nearest to the drop";

    roster->InstantiateNPC(1, 0, 0);
    step();
    EXPECT_EQ(outside().size(), 1u) << "an id already out makes nothing new";
    EXPECT_EQ(engine::Prefs::getString("npc"), "1/");

    // Dropped off the floors next to the remove button (screen 900, 100 is world 8, -3).
    engine::PointerEventData e;
    // Removal is decided on release, from where the character then is, so the test moves it
    // between press and release.
    npc->OnPointerDown(e);
    npc->transform()->setPosition({8, -3, 0});
    npc->OnPointerUp(e);
    step();
    EXPECT_TRUE(outside().empty());
    EXPECT_TRUE(buttonShown(1));
    // The separator stays when the last id has gone; on loading, empty parts are skipped.
    EXPECT_EQ(engine::Prefs::getString("npc"), "/");
}

// Both releases must leave the character out: the first is too far from the button, the second
// lands right on it while it is hidden.
TEST_F(RosterTest, FarFromTheRemoveButtonOrWithItHiddenTheCharacterStays) {
    start(2);
    roster->InstantiateNPC(0, 0, -3);
    step();
    NPCsUtilitis* npc = outside()[0];
    engine::PointerEventData e;
    npc->OnPointerDown(e);
    // One world unit is 50 pixels, so x 4 is at pixel 700 and the button at 900.
    npc->transform()->setPosition({4, -3, 0});  // 200 pixels away
    npc->OnPointerUp(e);
    roster->removeBtn->gameObject()->setActive(false);
    npc->OnPointerDown(e);
    npc->transform()->setPosition({8, -3, 0});
    npc->OnPointerUp(e);
    step();
    EXPECT_EQ(outside().size(), 1u);
    EXPECT_EQ(engine::Prefs::getString("npc"), "0/");
}

TEST_F(RosterTest, StoredIdsComeBackAndBadPartsAreSkipped) {
    // With three outfits only ids 0 and 1 have buttons. So 1 is set loose, x and the empty parts
    // are dropped, and 7 and -1 are numbers without a button.
    engine::Prefs::setString("npc", "1/x/7/-1//");
    start(3);
    auto all = outside();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->CostomeIndex, 2);
    EXPECT_FALSE(buttonShown(1));
    EXPECT_EQ(engine::Prefs::getString("npc"), "1/7/-1/") << "ids without a button stay stored but are not set loose";
}

// The first call takes id 0 off the stored list; the second finds nothing to remove and must leave
// the list as it is.
TEST_F(RosterTest, ResettingAnIdThatIsNotOutOnlyShowsItsButton) {
    start(2);
    roster->InstantiateNPC(0, 0, -3);
    roster->ResetBtn(0);
    EXPECT_TRUE(buttonShown(0));
    EXPECT_EQ(engine::Prefs::getString("npc"), "/");
    roster->ResetBtn(0);
    EXPECT_EQ(engine::Prefs::getString("npc"), "/");
}

// With a single outfit the press adds the second at once and selects it, without asking for an ad.
TEST_F(RosterTest, TheFirstExtraOutfitIsFreeAndBecomesCurrent) {
    start(1);
    roster->AddNewNpc->onClick.raise();
    EXPECT_EQ(Game::CharacterHelper::GetCount(), 2);
    EXPECT_EQ(Game::DataAlbum::index(), 1);
    EXPECT_TRUE(adLogs().empty());
}

TEST_F(RosterTest, LaterOutfitsNeedTheRewardedAd) {
    script(engine::services::AdFormat::Rewarded).shows.push_back(closesAfter(1.0f));
    startWithFreeTimings();
    start(3);
    roster->AddNewNpc->onClick.raise();
    // Nothing is added on the press itself. The outfit comes after the one-second ad and is
    // selected as index 3, the last of four.
    EXPECT_EQ(Game::CharacterHelper::GetCount(), 3);
    runFor(2.0f);
    EXPECT_EQ(Game::CharacterHelper::GetCount(), 4);
    EXPECT_EQ(Game::DataAlbum::index(), 3);
    ASSERT_FALSE(adLogs().empty());
    EXPECT_EQ(adLogs()[0], "REWARDED/SHOW/main_gameview_btnaddnpc");
}

// Without a loaded ad neither the album nor the buttons may grow.
TEST_F(RosterTest, AFailedAdLeavesTheRosterAlone) {
    script(engine::services::AdFormat::Rewarded).defaultLoad.success = false;
    startWithFreeTimings();
    start(3);
    roster->AddNewNpc->onClick.raise();
    runFor(2.0f);
    EXPECT_EQ(Game::CharacterHelper::GetCount(), 3);
    EXPECT_EQ(roster->charBtn.size(), 2u);
}

// Goes through the calls of a real drag in order: press, start, move, release over the scene.
TEST_F(RosterTest, ARosterButtonDraggedOutSetsItsCharacterLoose) {
    start(2);
    auto* button = roster->charBtn[0]->getComponent<NpcUIButton>();
    button->MouseDown();
    button->StartDrag(false);
    // The grid layout is off during the drag, as it would otherwise pull the button back into its
    // cell. The release has to switch it on again.
    EXPECT_FALSE(roster->content->enabled());
    button->OnDrag({600, 100});
    EXPECT_EQ(button->transform()->position().x, 600);
    button->Instantiate(screenAt(1, -3));
    step();
    EXPECT_TRUE(roster->content->enabled());
    ASSERT_EQ(outside().size(), 1u);
    EXPECT_EQ(outside()[0]->CostomeIndex, 1);
    EXPECT_EQ(engine::Prefs::getString("npc"), "0/");
}

}  // namespace
