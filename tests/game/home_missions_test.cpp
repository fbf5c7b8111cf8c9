/*
 * Follows a mission through the home scene: a character is touched, its lines are typed out, the
 * popup opens, and its start leads to the cleaning level. Other tests check how a level's spot
 * hides its room, rebuilds it from saved records, or shows it after a win. Preferences and saves
 * must be written before the scene boots, since characters and spots read them as they start. The
 * dialogue box keeps its place between presses, so the order and number of next() calls matter.
 * The last test repeats the flow over the ad SDK with scripted outcomes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "VeltoSdk/VeltoSdk/Ads/VeltoAdsSdk.h"
#include "VeltoSdk/VeltoSdk/Analytic/FirebaseManager.h"
#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/CleanerGameplay/CleanerItem.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/DialogueMissionManager.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/MainSceneSpot.h"
#include "_Scripts/System/SceneLoading.h"
#include "_Scripts/UI/LoadingUI.h"
#include "engine/core/core.h"
#include "engine/i18n/localization.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/analytics.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"
#include "engine/i18n/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads_fixture.h"
#include "scenes/build_list.h"
#include "scenes/home_missions.h"
#include "scenes/home_scene.h"
#include "support/engine_fixture.h"

namespace {

using Lines = std::vector<DialogueText>;

// Only the first colon splits, so "Mia: Time: now" gives the name Mia and the text "Time: now". A
// line ending at its colon still counts, with an empty text.
TEST(DialogueParseTest, LinesSplitAtTheFirstColonTrimmedAndSkippedWithoutOne) {
    const struct {
        const char* text;
        Lines want;
    } cases[] = {
        {"1: Hello\nMia: Time: now", {{"1", "Hello"}, {"Mia", "Time: now"}}},
        {"  1 :   spaced out  \n\nno colon here\n Mia:x", {{"1", "spaced out"}, {"Mia", "x"}}},
        {"", {}},
        {"nothing to say", {}},
        {"\n\n", {}},
        {"1:", {{"1", ""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(DialogueMissionManager::ParseDialogue(c.text), c.want) << c.text;
}

// The home scene's mission character of a level.
NPCsUtilitis* missionCharacter(int levelId) {
    // Walkers and characters without a level are passed over. The result is null when no character
    // has the level, so callers assert on it first.
    for (auto* npc : engine::findObjectsOfType<NPCsUtilitis>())
        if (npc->npcType == Zet::NPC::Base && npc->level && npc->level->id == levelId) return npc;
    return nullptr;
}
// Goes straight to the hub with no lines of its own; the dialogue box then takes them from the
// level's dialogueKey.
void touch(NPCsUtilitis* npc) { EventManager::instance()->ChooseNPC(npc->level->characterSkin, npc->missionReady, npc, {}); }
// Raises the click on the button itself, so no pointer position or ray cast is involved.
void next() { DialogueMissionManager::instance()->nextBtn->onClick.raise(); }

class MissionTest : public testing_support::EngineTest {
protected:
    void openHome() {
        engine::Log::setEcho(false);
        // Set before the boot, so that analytics counts as ready when the scene starts; several
        // tests read the logged events.
        Velto::FirebaseManager::firebaseInitialized() = true;
        scenes::registerAll(engine(), scenes::kHomeScene);
        engine().boot(engine().scenes().buildIndexOf(scenes::kHomeScene));
        // Runs the scene's opening to its end, past the three seconds at which a just won room is
        // built.
        seconds(3.5f);
    }
    static MainSceneSpot* spotOf(int levelId) {
        // The spot is the place of a level in the house, found by the same level id as its mission
        // character.
        for (auto* spot : engine::findObjectsOfType<MainSceneSpot>())
            if (spot->level && spot->level->id == levelId) return spot;
        return nullptr;
    }
    static std::string shown() { return DialogueMissionManager::instance()->text->text(); }
    static std::vector<std::string> events() {
        std::vector<std::string> names;
        for (const auto& e : engine::services::Analytics::instance().events()) names.push_back(e.name);
        return names;
    }
    static bool has(const std::vector<std::string>& all, const std::string& name) {
        return std::find(all.begin(), all.end(), name) != all.end();
    }
};

TEST_F(MissionTest, LinesTypeAStepAtATimeANextShowsTheWholeLineThenTheNextAndTheLastOpensThePopup) {
    // At stage 2 the start of a mission logs the tutorial event; the next test runs at stage 3 and
    // expects a different one.
    engine::Prefs::setInt("Tutorial", 2);
    openHome();
    NPCsUtilitis* npc = missionCharacter(1);
    ASSERT_NE(npc, nullptr);
    ASSERT_TRUE(npc->missionReady);
    DialogueMissionManager* box = DialogueMissionManager::instance();
    ASSERT_NE(box, nullptr);
    // The expected lines are parsed from the same translated text that the box shows, so the
    // wording can change, but not the number of lines.
    const Lines lines = DialogueMissionManager::ParseDialogue(engine::Localization::translate(npc->level->dialogueKey));
    ASSERT_EQ(lines.size(), 5u);  // six lines in the text, one without a colon

    touch(npc);
    EXPECT_TRUE(box->canvas->gameObject()->activeSelf());
    // A letter takes about 0.05 seconds, so after 0.12 only the beginning of the line is on
    // screen.
    seconds(0.12f);
    EXPECT_TRUE(box->isTyping);
    EXPECT_GT(shown().size(), 0u);
    EXPECT_LT(shown().size(), lines[0].text.size());
    // The speaker name "1" stands for the player; any other name shows the character's tag.
    EXPECT_EQ(box->npcTag->activeSelf(), lines[0].name != "1");
    // While a line is typing, a press completes it and does not move on. The index then already
    // points at the next line, here 1.
    next();
    EXPECT_EQ(shown(), lines[0].text);
    EXPECT_FALSE(box->isTyping);
    EXPECT_EQ(box->currentTextIndex, 1);
    next();  // the player's line
    EXPECT_TRUE(box->isTyping);
    EXPECT_TRUE(box->playerTag->activeSelf());
    EXPECT_FALSE(box->npcTag->activeSelf());
    // This line is left to finish by itself: 0.05 seconds a letter and a margin of 0.2.
    seconds(0.05f * static_cast<float>(lines[1].text.size()) + 0.2f);
    EXPECT_EQ(shown(), lines[1].text);
    EXPECT_EQ(box->currentTextIndex, 2);
    for (int i = 2; i < 5; ++i) next(), next();
    EXPECT_TRUE(box->canvas->gameObject()->activeSelf());
    next();  // after the last line
    EXPECT_FALSE(box->canvas->gameObject()->activeSelf());
    // The popup's two parts grow to different sizes, so the scales are read after the animation is
    // over.
    seconds(1.4f);
    EXPECT_NEAR(box->popup->getChild(0)->localScale().x, 1.75f, 1e-3f);
    EXPECT_NEAR(box->popup->getChild(1)->localScale().x, 1.5f, 1e-3f);
    EXPECT_EQ(box->missionName->term(), npc->level->roomName);

    // Start: the level id stored, the popup out, the curtain down toward the cleaning level.
    box->StartMission();
    EXPECT_EQ(engine::Prefs::getInt("currentLevel"), 1);
    EXPECT_TRUE(Zet::SceneLoading::instance()->loading->gameObject()->activeInHierarchy());
    EXPECT_TRUE(has(events(), "tutorial_InMapMission"));
    seconds(1.1f);
    EXPECT_NEAR(box->popup->getChild(0)->localScale().x, 0, 1e-3f);
    // Only the parts shrink to nothing. The popup object stays active, while the backdrop is
    // switched off.
    EXPECT_TRUE(box->popup->gameObject()->activeSelf());
    EXPECT_FALSE(box->bg->gameObject()->activeSelf());
}

TEST_F(MissionTest, ATalkOnlyCharacterEndsWithoutThePopupAndAMissionAtAnotherStageLogsItsOwnEvent) {
    engine::Prefs::setInt("Tutorial", 3);
    openHome();
    NPCsUtilitis* npc = missionCharacter(2);
    ASSERT_NE(npc, nullptr);
    DialogueMissionManager* box = DialogueMissionManager::instance();
    // Done before the touch, because touch() passes on missionReady as it is at that moment.
    npc->DoneMission();
    touch(npc);
    // From the touch, n lines take 2n presses: one to complete each line, one to leave it. Twelve
    // are enough for six lines, and presses after the end must change nothing.
    for (int i = 0; i < 12; ++i) next();
    EXPECT_FALSE(box->canvas->gameObject()->activeSelf());
    EXPECT_FALSE(box->bg->gameObject()->activeSelf());
    // Compared with exactly zero and without waiting, as the popup must not even have begun to
    // grow.
    EXPECT_EQ(box->popup->getChild(0)->localScale().x, 0);
    EXPECT_TRUE(has(events(), "done_talkingNormal"));

    NPCsUtilitis* offering = missionCharacter(3);
    ASSERT_NE(offering, nullptr);
    // The same box is used for a second talk, so it has to begin again at the first line.
    touch(offering);
    for (int i = 0; i < 12; ++i) next();
    box->StartMission();
    EXPECT_EQ(engine::Prefs::getInt("currentLevel"), 3);
    EXPECT_TRUE(has(events(), "done_talkingMission"));
    EXPECT_FALSE(has(events(), "tutorial_InMapMission"));
}

TEST_F(MissionTest, AnUnfinishedSpotHidesItsRoomAndAFinishedOneIsBuiltAtOnceFromItsRecords) {
    engine::Prefs::setInt("Open Room", 1);
    // Level 2 was won earlier: two good records, three bad ones.
    engine::SaveStore::save("Level 2", std::vector<std::string>{
                                           "TableItem+0+(0.50, -1.00, 0.00)+326+-1",
                                           "Chair+0+(1.25, 2.00, 0.00)+12+1",
                                           "Nothing+0+(0.00, 0.00, 0.00)+1+1",
                                           "TableItem+999+(0.00, 0.00, 0.00)+1+1",
                                           "TableItem+0+(0.00, 0.00, 0.00)+high+1",
                                       });
    // The floor tile is saved apart from the items, under the level's name with "_tile" added, as
    // an index into the manager's tile list.
    engine::SaveStore::save("Level 2_tile", 1);
    // Capturing starts before the scene opens, because the records are read and the faulty ones
    // reported during its start.
    engine::Log::Capture log;
    openHome();
    MainSceneSpot* open = spotOf(1);
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->room->gameObject()->activeSelf());
    EXPECT_TRUE(missionCharacter(1)->missionReady);

    MainSceneSpot* done = spotOf(2);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->room->gameObject()->activeSelf());
    EXPECT_FALSE(missionCharacter(2)->missionReady);
    EXPECT_EQ(done->tile->sprite, DataManager::instance()->Tile.at(1));
    std::vector<engine::Transform*> items;
    // The room's own floor and walls have sprites too, so they are left out by name. What remains
    // are the built items, in the order of their records.
    for (int i = 0; i < done->room->childCount(); ++i)
        if (done->room->getChild(i)->getComponentInChildren<engine::SpriteRenderer>() &&
            done->room->getChild(i)->name().find("Floor") == std::string::npos && done->room->getChild(i)->name().find("Wall") == std::string::npos)
            items.push_back(done->room->getChild(i));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->localPosition(), (engine::Vec3{0.5f, -1, 0}));
    // The last field of a record is the horizontal scale, so -1 mirrors the item.
    EXPECT_EQ(items[0]->localScale().x, -1);
    // The saved order counts from the spot's startLayer, which keeps the items of a room in their
    // order among themselves.
    EXPECT_EQ(items[0]->getComponentInChildren<engine::SpriteRenderer>()->sortingOrder(), 326 + done->startLayer);
    EXPECT_EQ(items[1]->localPosition(), (engine::Vec3{1.25f, 2, 0}));
    // In the house the item is only furniture, so it must not bring its cleaning behaviour along.
    EXPECT_EQ(items[0]->getComponent<CleanerItem>(), nullptr);
    // One warning for each unusable record: an unknown item name, an index of 999, and an order
    // that is not a number. The good records around them are still built.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "skipped"), 3);
}

TEST_F(MissionTest, AJustWonSpotFliesTheCameraThereAndBuildsItsRoomAtThreeSeconds) {
    engine::Prefs::setInt("Open Room", 1);
    // The number is the id of the level just won, which makes spot 4 wait for the camera and not
    // build at once.
    engine::Prefs::setInt("progressEff", 4);
    engine::SaveStore::save("Level 4", std::vector<std::string>{"TableItem+0+(0.00, 0.00, 0.00)+5+1"});
    // Booted by hand, because openHome() would run 3.5 seconds and skip the moments checked here.
    engine::Log::setEcho(false);
    scenes::registerAll(engine(), scenes::kHomeScene);
    engine().boot(engine().scenes().buildIndexOf(scenes::kHomeScene));
    step();
    MainSceneSpot* spot = spotOf(4);
    ASSERT_NE(spot, nullptr);
    engine::Camera* camera = engine::Camera::main();
    // The flight may change only x and y. A camera moved to the spot's own depth could lose the
    // scene from view.
    const float depth = camera->transform()->position().z;
    const auto built = [&] { return spot->room->childCount(); };
    const int bare = built();
    // The camera has arrived after 2.2 seconds, but the room still has only its bare children.
    seconds(2.2f);
    EXPECT_NEAR(camera->transform()->position().x, spot->transform()->position().x, 0.05f);
    EXPECT_NEAR(camera->transform()->position().y, spot->transform()->position().y, 0.05f);
    EXPECT_EQ(camera->transform()->position().z, depth);
    EXPECT_EQ(built(), bare);
    // This brings the time to about 3.2 seconds, past the build, and the single saved record adds
    // a single child.
    seconds(1.0f);
    EXPECT_EQ(built(), bare + 1);
}

// Exactly three numbers are accepted, with or without spaces. Too few, too many or a letter among
// them gives the origin, not a partly read position.
TEST(SpotTest, PositionTextsReadThreeNumbersOrTheOrigin) {
    const struct {
        const char* text;
        engine::Vec3 want;
    } cases[] = {
        {"(0.50, -1.00, 0.00)", {0.5f, -1, 0}},
        {"(1,2,3)", {1, 2, 3}},
        {"(1, 2)", {}},
        {"(1, 2, 3, 4)", {}},
        {"(a, 2, 3)", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(MainSceneSpot::StringToVector3(c.text), c.want) << c.text;
}

using ads_test::AdFormat;

// What the ad network does with the mission popup's interstitial.
enum class Ad { Shown, FailsToShow, NoneLoaded };

struct AdCase {
    const char* name;
    Ad ad;
    // The interstitial's ad-log entries as "STATE/placement".
    std::vector<std::string> logs;
};

// gtest picks this up for its messages and prints the name of the case in place of the raw bytes
// of the struct.
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }

// The home scene over the SDK and the ad-network stand-in, so the mission popup's interstitial
// goes all the way to the network.
class MissionAdsTest : public game_ads_test::GameAdsTest, public ::testing::WithParamInterface<AdCase> {
protected:
    MissionAdsTest() {
        // Existing files are kept, so the ad fixture's own settings win over the shipped ones of
        // the same name.
        std::filesystem::copy(std::filesystem::path(HM_CONTENT_DIR) / "Resources", content_.path() / "Resources",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        // The engine is started again so that it runs with the content just copied.
        restart();
    }
    void openHome() {
        scenes::registerAll(engine(), scenes::kHomeScene);
        // The SDK is started before the home scene boots, so it is already there when the scene's
        // objects start.
        startWithFreeTimings();
        engine().boot(engine().scenes().buildIndexOf(scenes::kHomeScene));
        runFor(3.5f);
    }
    std::vector<std::string> interstitialLogs() {
        std::vector<std::string> out;
        // Keeps entries that begin with "INTERSTITIAL/" and cuts off those 13 characters, so
        // "INTERSTITIAL/SHOW/x" becomes "SHOW/x".
        for (const auto& l : adLogs())
            if (l.rfind("INTERSTITIAL/", 0) == 0) out.push_back(l.substr(13));
        return out;
    }
    static std::string activeScene() { return engine::Engine::current().scenes().activeScene().name; }
};

TEST_P(MissionAdsTest, StartAsksForTheDialoguePopupInterstitialAndTheLevelLoadsWhateverTheAdDoes) {
    const AdCase& c = GetParam();
    // The outcome is scripted before the scene opens, since an interstitial may be loaded well
    // ahead of its show.
    switch (c.ad) {
        case Ad::Shown: script(AdFormat::Interstitial).shows.push_back(closesAfter(2.0f)); break;
        case Ad::FailsToShow: script(AdFormat::Interstitial).shows.push_back(failsToShow()); break;
        case Ad::NoneLoaded: script(AdFormat::Interstitial).defaultLoad.success = false; break;
    }
    engine::Prefs::setInt("Tutorial", 2);
    openHome();
    // The opening must not show an interstitial, or the count after the press would not belong to
    // the popup.
    ASSERT_EQ(shows(AdFormat::Interstitial), 0);
    NPCsUtilitis* npc = missionCharacter(1);
    ASSERT_NE(npc, nullptr);
    DialogueMissionManager* box = DialogueMissionManager::instance();
    touch(npc);
    // Stops as soon as the dialogue closes. The limit of 20 turns a box that never closes into a
    // failed assertion, not an endless loop.
    for (int i = 0; i < 20 && box->canvas->gameObject()->activeSelf(); ++i) next();
    ASSERT_FALSE(box->canvas->gameObject()->activeSelf());
    runFor(1.4f);
    // The real button is looked up and pressed here, so its connection to the mission start is
    // tested as well.
    engine::Transform* start = box->popup->find("Controls/" + std::string(scenes::kMissionStartButton));
    ASSERT_NE(start, nullptr);

    start->gameObject()->getComponent<engine::Button>()->onClick.raise();
    // A show that fails still counts as a request to the network; only without a loaded ad is none
    // made.
    EXPECT_EQ(shows(AdFormat::Interstitial), c.ad == Ad::NoneLoaded ? 0 : 1);
    EXPECT_EQ(engine::Prefs::getInt("currentLevel", -1), 1);
    // Ten seconds leave room for the two seconds of the ad, the curtain and the loading of the
    // scene.
    EXPECT_TRUE(runUntil([] { return activeScene() == "CleanerScene"; }, 10.0f)) << activeScene();
    // The ad log reaches its server on its own thread.
    EXPECT_TRUE(runUntil([&] { return interstitialLogs() == c.logs; }, 5.0f)) << ::testing::PrintToString(interstitialLogs());
    // The full screen flag must be down again in every case, including the one where the show
    // failed.
    EXPECT_FALSE(Velto::VeltoAdsSdk::IsShowingFullScreenAd());
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Missions, MissionAdsTest,
    ::testing::Values(AdCase{"shown", Ad::Shown, {"SHOW/adsplacement.dialogue_popup", "COMPLETE/adsplacement.dialogue_popup"}},
                      // A failure within a third of a second of its show is not logged.
                      AdCase{"fails_to_show", Ad::FailsToShow, {"SHOW/adsplacement.dialogue_popup"}},
                      AdCase{"none_loaded", Ad::NoneLoaded, {}}),
    [](const ::testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

}  // namespace
