/*
 * Checks that a house layout read from JSON becomes the right rooms, paths, walkers and mission
 * characters. One test reads the shipped layout, one feeds faulty text to the parser, and one
 * turns a small layout into visitors and follows them to their outfits, level records and touch
 * dialogue. Costumes and levels are named by path and loaded as resources, so the tests need the
 * shipped content that the home fixture copies in. Faulty entries are expected to give a log entry
 * and defaults, and never to stop the rest of the layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "_Scriptable/ModeLevelData.h"
#include "_Scriptable/RecordJson.h"
#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/store/prefs.h"
#include "game/home_fixture.h"
#include "scenes/home_layout.h"
#include "scenes/home_visitors.h"
#include "scenes/room_builder.h"

namespace {

using scenes::parseHouseLayout;

class HouseLayoutTest : public home_test::HomeTest {};

TEST_F(HouseLayoutTest, TheShippedLayoutPlacesRoomsPathsWalkersAndMissions) {
    const scenes::HouseLayout& layout = scenes::houseLayout();
    ASSERT_EQ(layout.rooms.size(), 4u);
    // Each room is really built, so this ties the builder to the layout: the position it gives
    // room i must be the one listed at index i.
    for (int i = 0; i < 4; ++i) {
        Room* room = scenes::buildRoom({scenes::roomName(i), i});
        EXPECT_EQ(room->transform()->position(), layout.rooms[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_GT(layout.walkableSize.x, 0);
    ASSERT_EQ(layout.walkers.size(), 3u);
    for (const auto& walker : layout.walkers) {
        // A walker holds only the name of its path, and path() gives null for a name that is not
        // listed.
        EXPECT_NE(layout.path(walker.path), nullptr);
        EXPECT_FALSE(walker.outfit.costumes().empty());
        // A null entry would mean that an outfit in the layout names a costume record that could
        // not be loaded.
        for (auto* costume : walker.outfit.costumes()) EXPECT_NE(costume, nullptr);
        EXPECT_NE(walker.outfit.bodyColor(), nullptr);
    }
    // Checked by position, so reordering the walkers in the shipped layout means changing these
    // lines too.
    EXPECT_EQ(layout.walkers[0].end, engine::EndOfPathInstruction::Reverse);
    EXPECT_EQ(layout.walkers[1].end, engine::EndOfPathInstruction::Loop);
    EXPECT_EQ(layout.walkers[2].end, engine::EndOfPathInstruction::Stop);
    // The layout keeps the level as a path, so a misspelt one shows up only when it is loaded.
    for (const auto& mission : layout.missions) EXPECT_NE(engine::Resources::load<ModeLevelData>(mission.level), nullptr) << mission.level;
}

TEST_F(HouseLayoutTest, BadLayoutTextIsLoggedAndReadsAsDefaults) {
    struct Case {
        const char* text;
        const char* logged;
        std::size_t walkers;
        engine::EndOfPathInstruction end;
    };
    // A walker on an unknown path is dropped, while one with an unknown end rule is kept and falls
    // back to Loop. A "rooms" entry of the wrong type is passed over without an error, and the
    // walkers beside it are still read.
    const Case cases[] = {
        {"not json", "not a JSON object", 0, engine::EndOfPathInstruction::Loop},
        {"[1, 2]", "not a JSON object", 0, engine::EndOfPathInstruction::Loop},
        {R"({"paths": [{"name": "A"}], "walkers": [{"path": "B"}]})", "\"B\" is not listed", 0, engine::EndOfPathInstruction::Loop},
        {R"({"paths": [{"name": "A"}], "walkers": [{"path": "A", "end": "Bounce"}]})", "unknown end rule \"Bounce\"", 1,
         engine::EndOfPathInstruction::Loop},
        {R"({"paths": [{"name": "A"}], "walkers": [{"path": "A", "end": "Stop"}], "rooms": "x"})", "", 1,
         engine::EndOfPathInstruction::Stop},
    };
    for (const Case& c : cases) {
        engine::Log::Capture log;
        const scenes::HouseLayout layout = parseHouseLayout(c.text);
        EXPECT_EQ(log.count(engine::LogLevel::Error, c.logged), *c.logged ? 1 : 0) << c.text;
        ASSERT_EQ(layout.walkers.size(), c.walkers) << c.text;
        // Without a walker there is no first entry to look at.
        if (c.walkers) {
            EXPECT_EQ(layout.walkers[0].end, c.end) << c.text;
        }
        // Rooms the text does not place stand side by side.
        EXPECT_EQ(layout.room(2), (engine::Vec3{2 * scenes::kRoomSpacing, 0, 0})) << c.text;
    }
}

TEST_F(HouseLayoutTest, WalkersWearTheirOutfitsAndMissionCharactersTheirLevelRecords) {
    // One path is on the roster and the other has the walker, and one mission names a level that
    // does not exist, so each branch of the visitor building is taken once.
    const scenes::HouseLayout layout = parseHouseLayout(R"({
        "paths": [{"name": "Street", "points": [{"x": 0, "y": -2}, {"x": 10, "y": -2}], "roster": true},
                  {"name": "Park", "points": [{"x": 0, "y": -4}, {"x": 5, "y": -4}]}],
        "walkers": [{"path": "Park", "end": "Stop", "outfit": {"_costumes": ["Costume/hat_cap"], "_bodyColor": "Costume/body_color_dark"}}],
        "missions": [{"level": "Data/Levels/Level 2", "at": {"x": 3, "y": -1}}, {"level": "Data/Levels/Nowhere", "at": {"x": 6, "y": -1}}]
    })");
    // Captured from here because the missing level is reported while the visitors are added, not
    // while the text is parsed.
    engine::Log::Capture log;
    auto* parent = engine::GameObject::create("Visitors");
    const auto roster = scenes::addVisitors(layout, parent->transform());
    // The characters start on this step, and their outfits are checked only after it.
    step();

    // Only the path marked "roster" is returned, so Park is absent although a walker uses it.
    ASSERT_EQ(roster.size(), 1u);
    EXPECT_EQ(roster[0]->gameObject()->name(), "Street");
    NPCsUtilitis* walker = nullptr;
    std::vector<NPCsUtilitis*> missions;
    for (auto* npc : parent->getComponentsInChildren<NPCsUtilitis>()) {
        if (npc->npcType == Zet::NPC::Moving) walker = npc;
        if (npc->npcType == Zet::NPC::Base) missions.push_back(npc);
    }
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->pathCreator->gameObject()->name(), "Park");
    EXPECT_EQ(walker->endOfPathInstruction, engine::EndOfPathInstruction::Stop);
    Game::CharacterSkin* skin = walker->character->skin();
    EXPECT_TRUE(skin->HasCostume(records::costumeNamed("Costume/hat_cap", "test")));
    // The body colour is a costume record like the hat, so the same query finds it.
    EXPECT_TRUE(skin->HasCostume(records::costumeNamed("Costume/body_color_dark", "test")));

    ASSERT_EQ(missions.size(), 2u);
    const auto level = engine::Resources::load<ModeLevelData>("Data/Levels/Level 2");
    // The order in which the children are found is not relied on: the character with a level is
    // the one that offers a mission.
    auto* offering = missions[0]->level ? missions[0] : missions[1];
    auto* without = missions[0]->level ? missions[1] : missions[0];
    EXPECT_EQ(offering->level, level);
    EXPECT_EQ(offering->cName, level->cName);
    EXPECT_EQ(offering->gameObject()->name(), "Mission " + level->cName);
    EXPECT_EQ(offering->transform()->position(), (engine::Vec3{3, -1, 0}));
    for (auto* costume : level->characterSkin.costumes()) EXPECT_TRUE(offering->character->skin()->HasCostume(costume));
    // An unknown level still gives a character, just without a record, so code that uses level
    // must allow for null.
    EXPECT_EQ(without->level, nullptr);

    // A touch offers the record's mission dialogue.
    engine::Prefs::setInt("Tutorial", 2);
    std::vector<DialogueText> offered;
    // This listener takes the place of the dialogue box and keeps the lines that the touch sends
    // out.
    hub->npcPick.add([&](Game::CostumeSet&, bool ready, NPCsUtilitis* who, const std::vector<DialogueText>& lines) {
        EXPECT_TRUE(ready);
        EXPECT_EQ(who, offering);
        offered = lines;
    });
    engine::PointerEventData touch;
    // World (3, -1) is the screen point (650, 200): 500 + 3 * 50 and 250 - 50.
    touch.position = screenAt(3, -1);
    offering->OnPointerDown(touch);
    ASSERT_EQ(offered.size(), level->listMissionTxt.size());
    EXPECT_EQ(offered[0].text, level->listMissionTxt[0].text);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "No level record \"Data/Levels/Nowhere\""), 1);
}

}  // namespace
