// The level list: the remote order, won and new levels with their stars, locks and screenshots,
// the popup's timings, and the start button's effects.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/UI/LevelCanvas.h"
#include "_Scripts/UI/LevelItem.h"
#include "engine/core/core.h"
#include "engine/i18n/localized_label.h"
#include "engine/render/png.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads_fixture.h"
#include "scenes/character_templates.h"
#include "scenes/costume_templates.h"
#include "scenes/level_scene.h"

namespace {

using engine::Prefs;

// Runs the level list in its real scene on six known levels, with progress, preferences and
// screenshots prepared on disk. Whatever a test wants the list to read has to be written before
// open().
class LevelListTest : public game_ads_test::GameAdsTest {
protected:
    LevelListTest() {
        const std::filesystem::path shipped = HM_CONTENT_DIR;
        // Works on a copy, so the shipped content is never altered. Files that are already in the
        // test's own folder are kept.
        std::filesystem::copy(shipped, content_.path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        // The shipped records go, because the expected orders in the tests rely on there being
        // exactly the ids 0 to 5.
        std::filesystem::remove_all(content_.path() / "Resources" / scenes::kLevelRecords);
        for (int id = 0; id < 6; ++id)
            writeAsset(std::string(scenes::kLevelRecords) + "/Level " + std::to_string(id),
                       {{"id", id},
                        {"roomName", "Room/Bedroom"},
                        {"preview", {{"name", "Preview " + std::to_string(id)}, {"width", 80}, {"height", 80}}}});
        restart();
        // Registers the templates once per process, although this constructor runs for every test.
        static const bool registered = (scenes::registerCostumeTemplates(), scenes::registerCharacterTemplates(),
                                        scenes::registerLevelTemplates(), true);
        (void)registered;
        engine::Log::setEcho(false);
    }

    // Boots "LevelScene" the first time, and loads it again after that.
    void open() {
        if (opened_) {
            // The scenes are already registered by now, so a second call only loads the scene
            // again, which makes a new list that reads the saved data afresh.
            engine().scenes().loadScene(std::string(scenes::kLevelScene));
            tick();
            tick();
            return;
        }
        opened_ = true;
        engine().scenes().add(std::string(scenes::kLevelScene), scenes::buildLevelScene);
        // Stands in for the cleaning level.
        engine().scenes().add("CleanerScene", [] { engine::GameObject::create("Cleaner"); });
        startWithFreeTimings();
        // Booting goes by build index, so both scenes have to be added before this line.
        engine().boot(engine().scenes().buildIndexOf(scenes::kLevelScene));
        tick();
    }

    // Needs a loaded level scene, since front() on an empty result is undefined. The reference
    // ends with that scene, so fetch it again after each open().
    static LevelCanvas& list() { return *engine::findObjectsOfType<LevelCanvas>().front(); }
    // The level buttons in the list's order.
    static std::vector<LevelItem*> shown() {
        std::vector<LevelItem*> out;
        engine::Transform* content = list().content.get();
        // Follows the order of the children, which is the order on screen, and passes over
        // children that are not level buttons.
        for (int i = 0; i < content->childCount(); ++i)
            if (auto* item = content->getChild(i)->gameObject()->getComponent<LevelItem>()) out.push_back(item);
        return out;
    }
    static std::vector<int> shownIds() {
        std::vector<int> ids;
        for (LevelItem* item : shown()) ids.push_back(item->levelData->id);
        return ids;
    }
    static int earnedStars(const LevelItem& item) {
        int n = 0;
        // A star counts as earned only if it shows the active sprite and its object is switched
        // on; a hidden star may still hold either sprite.
        for (const auto& star : item.stars) n += star->sprite() == item.activeStar && star->gameObject()->activeSelf();
        return n;
    }
    static bool starsHidden(const LevelItem& item) {
        for (const auto& star : item.stars)
            if (star->gameObject()->activeSelf()) return false;
        return true;
    }
    static bool playable(const LevelItem& item) { return item.getComponent<engine::Button>()->interactable(); }

    std::filesystem::path shotFolder() const { return data_.path() / LevelCanvas::ScreenshotFolder; }
    void writeShot(const std::string& file, int side) {
        // Makes a square picture whose side serves as a mark: a test can tell by the width which
        // file a sprite came from.
        engine::Texture texture(file, side, side);
        ASSERT_TRUE(engine::png::save(texture, shotFolder() / file));
    }
    void writeBytes(const std::string& file, const std::string& bytes) {
        // Writes raw bytes, for files that have a picture's name but cannot be decoded. The folder
        // is made here because no screenshot may have been saved before.
        std::filesystem::create_directories(shotFolder());
        std::ofstream(shotFolder() / file, std::ios::binary) << bytes;
    }
    // Saves the stars by level id. A level counts as won when its id is in this map, and every
    // other level is listed as new.
    static void win(std::map<int, int> stars) { engine::SaveStore::save("ModeLevelData", stars); }

    bool opened_ = false;

    std::vector<std::string> interstitials() {
        std::vector<std::string> out;
        // The prefix is 18 characters long, so what remains is the placement name, such as
        // "level_popup_btnclosepopup".
        for (const auto& l : adLogs())
            if (l.rfind("INTERSTITIAL/SHOW/", 0) == 0) out.push_back(l.substr(18));
        return out;
    }
};

// Makes bare records with nothing but an id, which is all that the ordering test compares.
std::vector<std::shared_ptr<ModeLevelData>> records(std::vector<int> ids) {
    std::vector<std::shared_ptr<ModeLevelData>> out;
    for (int id : ids) {
        auto level = std::make_shared<ModeLevelData>();
        level->id = id;
        out.push_back(level);
    }
    return out;
}

TEST_F(LevelListTest, TheRemoteOrderRebuildsTheListAndBadOrdersKeepWhatTheyCan) {
    struct Case {
        std::optional<std::string> order;
        std::vector<int> ids;
        int warnings;
    };
    // Levels the order does not name are dropped, and repeated ids stay repeated. An id without a
    // level is skipped silently, as the 9 in "3,9,3", while a piece that is no number warns:
    // "2,x,1," warns for x and for the empty end. If nothing is left the old list stays, with one
    // more warning, so "7,9" gives one and the empty string two.
    const Case cases[] = {
        {std::nullopt, {0, 1, 2, 3}, 0},
        {"2,0,1", {2, 0, 1}, 0},
        {"2, 0 ,1", {2, 0, 1}, 0},
        {"3,9,3", {3, 3}, 0},
        {"2,x,1,", {2, 1}, 2},
        {"7,9", {0, 1, 2, 3}, 1},
        {"", {0, 1, 2, 3}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.value_or("(absent)"));
        // A list without its scene is enough, as the ordering works on levelData alone. No frame
        // runs before it is destroyed.
        auto* canvas = engine::GameObject::create("List")->addComponent<LevelCanvas>();
        canvas->levelData = records({0, 1, 2, 3});
        engine::Log::Capture log;
        canvas->SortLevelById(c.order);
        std::vector<int> ids;
        for (const auto& level : canvas->levelData) ids.push_back(level->id);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(log.count(engine::LogLevel::Warning), c.warnings);
        engine::destroy(canvas->gameObject());
    }
}

TEST_F(LevelListTest, WonLevelsComeFirstWithStarsAndScreenshotsAndOnlyTheOpenedNewOnesPlay) {
    struct Case {
        int openLevel;
        std::vector<bool> newPlayable;
    };
    // The value is the last open position among the new levels, not a level id: 1 opens the first
    // two, ids 0 and 2. The first new level is open even at -3, and a value past the end, such as
    // 9, opens all four.
    const Case cases[] = {
        {0, {true, false, false, false}},
        {-3, {true, false, false, false}},
        {1, {true, true, false, false}},
        {2, {true, true, true, false}},
        {9, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openLevel);
        // Won levels are listed by id, 1 before 4, although 4 is named first here. The new ones
        // follow as 0, 2, 3, 5.
        win({{4, 3}, {1, 5}});
        Prefs::setInt("OpenLevel", c.openLevel);
        // The screenshot is 16 wide and the previews are 80, so the width checked below shows
        // which picture the button uses.
        writeShot("4.png", 16);
        open();
        EXPECT_EQ(shownIds(), (std::vector<int>{1, 4, 0, 2, 3, 5}));
        const auto items = shown();
        EXPECT_EQ(earnedStars(*items[0]), 5);
        EXPECT_EQ(earnedStars(*items[1]), 3);
        EXPECT_TRUE(playable(*items[0]) && playable(*items[1]));
        // Level 4 has its screenshot; level 1 has none and shows its preview.
        EXPECT_EQ(items[1]->reviewImage->sprite()->name(), "4");
        EXPECT_EQ(items[1]->reviewImage->sprite()->texture()->width(), 16);
        EXPECT_EQ(items[0]->reviewImage->sprite(), items[0]->levelData->preview);
        for (std::size_t p = 0; p < 4; ++p) {
            EXPECT_TRUE(starsHidden(*items[2 + p]));
            EXPECT_EQ(items[2 + p]->reviewImage->sprite(), items[2 + p]->levelData->preview);
            EXPECT_EQ(playable(*items[2 + p]), c.newPlayable[p]) << "new level at " << p;
        }
        // The label keeps the translation key, while the text component beside it shows the
        // translated word.
        EXPECT_EQ(items[0]->nameRoom->term(), "Room/Bedroom");
        EXPECT_EQ(items[0]->nameRoom->getComponent<engine::Text>()->text(), "Bedroom");
    }
}

TEST_F(LevelListTest, ScreenshotsAreMatchedByFileNameAndOnlyWonOnesAreDecoded) {
    writeShot("7.png", 8);
    writeShot("2.png", 12);
    writeShot("notes.png", 8);
    writeBytes("3.png", "not a picture");
    writeBytes("5.png", "not a picture either");
    engine::Log::Capture log;
    // The sprites come back in id order, 2 before 7, whatever order the files were written in. The
    // file notes.png names no level and yields no sprite; 3.png is tried and fails.
    const auto sprites = LevelCanvas::LoadSpritesFromPersistentDataPath({2, 3, 7});
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->name(), "2");
    EXPECT_EQ(sprites[1]->name(), "7");
    // The sprite covers the whole 8x8 picture, with its pivot in the center.
    EXPECT_EQ(sprites[1]->rect(), (engine::Rect{0, 0, 8, 8}));
    EXPECT_EQ(sprites[1]->normalizedPivot(), (engine::Vec2{0.5f, 0.5f}));
    // The unreadable screenshot of a won level warns; the one of a level not won is never read.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "Could not load file "), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "3.png: "), 1);
}

TEST_F(LevelListTest, AMissingScreenshotFolderOnlyWarns) {
    engine::Log::Capture log;
    // Nothing has been written in this test, so the folder does not exist yet; the call returns an
    // empty list instead of throwing.
    EXPECT_TRUE(LevelCanvas::LoadSpritesFromPersistentDataPath({1}).empty());
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "Directory does not exist: " + (shotFolder().string() + "/")), 1);
}

TEST_F(LevelListTest, ThePopupOpensAndClosesOnItsTimings) {
    open();
    LevelCanvas& canvas = list();
    LevelItem* first = shown().front();
    engine::RectTransform* visitor = canvas.character->getComponent<engine::RectTransform>();
    // Reads the clip on track 0 of the visitor's skeleton, or an empty name if nothing plays
    // there.
    auto clip = [&] {
        auto entry = canvas.character->getComponentInChildren<engine::SkeletonGraphic>()->animationState()->current(0);
        return entry ? entry->animation().name : std::string();
    };
    // Remembered because the checks are relative: the visitor turns around to walk in and turns
    // back to walk out, whichever way it faced at first.
    const float facing = visitor->localScale().x;
    first->getComponent<engine::Button>()->onClick.raise();
    EXPECT_EQ(canvas.currentLevel, first->levelData->id);
    EXPECT_EQ(canvas.popUpImage->sprite(), first->reviewImage->sprite());
    EXPECT_EQ(canvas.levelName->getComponent<engine::LocalizedLabel>()->term(), "Room/Bedroom");
    EXPECT_TRUE(canvas.popup_Bg->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(visitor->localScale().x, -facing);
    EXPECT_EQ(clip(), "Move");
    // From the click: the panel is still at 0 after 0.25 s and the start button after 0.5 s. At
    // 0.8 s backdrop and panel are done, at 1.05 s the button is at its 0.75, and by 1.35 s the
    // visitor has arrived and changed clips.
    runFor(0.25f);
    EXPECT_NEAR(canvas.popup->localScale().x, 0, 1e-3f);
    runFor(0.25f);
    EXPECT_NEAR(canvas.btn_Start->transform()->localScale().x, 0, 1e-3f);
    runFor(0.3f);
    EXPECT_NEAR(canvas.popup_Bg->color().a, 0.5f, 1e-3f);
    EXPECT_NEAR(canvas.popup->localScale().x, 1, 1e-3f);
    runFor(0.25f);
    EXPECT_NEAR(canvas.btn_Start->transform()->localScale().x, 0.75f, 1e-3f);
    runFor(0.3f);
    EXPECT_NEAR(visitor->anchoredPosition().x, LevelCanvas::CharacterShownX, 1e-3f);
    EXPECT_EQ(clip(), "Interact");

    // Closing goes the other way round: the button is gone by 0.5 s, the panel by 0.7 s and the
    // backdrop by 1.05 s, and the visitor is out of view by 1.35 s.
    canvas.PopOut();
    EXPECT_FLOAT_EQ(visitor->localScale().x, facing);
    EXPECT_EQ(clip(), "Move");
    runFor(0.5f);
    EXPECT_NEAR(canvas.btn_Start->transform()->localScale().x, 0, 1e-3f);
    EXPECT_TRUE(canvas.popup_Bg->gameObject()->activeSelf());
    runFor(0.2f);
    EXPECT_NEAR(canvas.popup->localScale().x, 0, 1e-3f);
    runFor(0.35f);
    EXPECT_FALSE(canvas.popup_Bg->gameObject()->activeSelf());
    runFor(0.3f);
    EXPECT_NEAR(visitor->anchoredPosition().x, LevelCanvas::CharacterHiddenX, 1e-3f);
    // The ad log reaches its server on its own thread.
    EXPECT_TRUE(runUntil([this] { return interstitials() == std::vector<std::string>{"level_popup_btnclosepopup"}; }, 3.0f));
}

TEST_F(LevelListTest, StartingALevelStoresItClosesThePopupLowersTheCurtainAndLogsThePlay) {
    open();
    LevelItem* first = shown().front();
    // The list goes with its scene; keep what the checks need.
    const int firstId = first->levelData->id;
    first->getComponent<engine::Button>()->onClick.raise();
    runFor(1.0f);
    list().btn_Start->onClick.raise();
    // Stored within the click itself, before the scene changes, so the next scene can already read
    // which level was picked.
    EXPECT_EQ(Prefs::getInt("currentLevel", -1), firstId);
    EXPECT_TRUE(runUntil([] { return engine::Engine::current().scenes().activeScene().name == "CleanerScene"; }, 4.0f));
    // Starting a level closes the popup as well, so the same placement is logged as with the close
    // button.
    EXPECT_TRUE(runUntil([this] { return interstitials() == std::vector<std::string>{"level_popup_btnclosepopup"}; }, 3.0f));
    // The request arrives some time after the click, so the test waits for the first one before it
    // reads the list and counts.
    EXPECT_TRUE(runUntil([this] { return !server_.targetsWith("/log_play").empty(); }, 3.0f));
    const auto plays = server_.targetsWith("/log_play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_NE(plays[0].find("level=_i" + std::to_string(firstId)), std::string::npos);
    EXPECT_NE(plays[0].find("state=PLAY"), std::string::npos);
}

TEST_F(LevelListTest, TheLevelTutorialPutsItsHandOnTheFirstButton) {
    Prefs::setInt("TutorialLevel", 1);
    open();
    ASSERT_FALSE(list().handTut.empty());
    engine::GameObject* hand = list().handTut.front().get();
    EXPECT_TRUE(hand->activeSelf());
    // The hand is moved under the first button at local zero, so it follows that button wherever
    // the layout puts it.
    EXPECT_EQ(hand->transform()->parent(), list().levelBtns.front()->transform());
    EXPECT_EQ(hand->transform()->localPosition(), (engine::Vec3{0, 0, 0}));
    Prefs::deleteKey("TutorialLevel");
    open();
    // Asks the new list for its hand: the pointer taken above belongs to the scene that the second
    // open() replaced.
    EXPECT_FALSE(list().handTut.front()->activeSelf());
}

}  // namespace

namespace {

// Every shipped level record's room name is a term every language translates.
TEST(LevelContent, EveryRoomNameHasATranslation) {
    // Reads the shipped content itself, not the copy with made-up levels used above, and needs no
    // engine.
    const std::filesystem::path content = HM_CONTENT_DIR;
    const auto terms = nlohmann::json::parse(std::ifstream(content / "Localization" / "terms.json"));
    int records = 0;
    for (const auto& file : std::filesystem::directory_iterator(content / "Resources" / scenes::kLevelRecords)) {
        const auto record = nlohmann::json::parse(std::ifstream(file.path()));
        // A record without a room name throws here, which fails the test as well.
        const std::string room = record.at("roomName");
        ++records;
        for (const auto& [language, table] : terms.items()) EXPECT_TRUE(table.contains(room)) << room << " in " << language;
    }
    // Without this an empty folder would pass, since the loop would have checked nothing.
    EXPECT_GT(records, 0);
}

}  // namespace
