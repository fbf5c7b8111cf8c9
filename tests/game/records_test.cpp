// Designer records read from JSON: field defaults, named templates and costumes, the shop rows'
// validation, the calendar day's kinds, and the shipped sample records.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "_Scriptable/DailyRewardData.h"
#include "_Scriptable/DialogueData.h"
#include "_Scriptable/LootboxData.h"
#include "_Scriptable/ModeDecorData.h"
#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/Data/ItemData.h"
#include "engine/core/core.h"
#include "scenes/costume_templates.h"
#include "support/engine_fixture.h"

namespace {

using nlohmann::json;
using Zet::PropClass;
using Zet::PurchaseType;

// Reads designer records from JSON, first from small literals that isolate one rule each, then
// from the shipped sample data. Reading is tolerant: an absent or mistyped plain field silently
// takes its default, while a template or costume name that cannot be resolved is logged and left
// empty or dropped from its list. Names are resolved while a record is read, so the templates must
// be registered beforehand, which the fixture does. Shop lists go one step further and overwrite
// each row's id and class from its position and its list.
class RecordsTest : public testing_support::EngineTest {
protected:
    RecordsTest() {
        // Templates live in a registry that outlasts the fixture, so they are added once per
        // process. The RecordsTest entries have builders that do nothing, because these tests
        // compare the templates and never need their contents.
        static const bool registered = [] {
            scenes::registerCostumeTemplates();
            for (const char* name : {"RecordsTest/Room", "RecordsTest/Item", "RecordsTest/Reward", "RecordsTest/Prop"})
                engine::Template::add(std::make_shared<engine::Template>(name, [](engine::GameObject&) {}));
            return true;
        }();
        (void)registered;
        engine::Log::setEcho(false);
    }
};

TEST_F(RecordsTest, ADecorAssetNumbersItsRowsAndGivesThemItsClassWhateverWasTyped) {
    // The rows carry a class by number, by name and not at all, plus a repeated id and a negative
    // one. All of it is replaced: the ids become 0, 1, 2 and each class becomes Chair.
    const auto data = json{{"type", "Chair"},
                           {"datas", {{{"type", 5}, {"id", 7}, {"purchase", 1}, {"price", 30}},
                                      {{"type", "Bed"}, {"id", 7}, {"price", 40}},
                                      {{"id", -3}, {"purchase", "Free"}}}}}
                          .get<ModeDecorData>();
    ASSERT_EQ(data.datas.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(data.datas[i].id, i);
        EXPECT_EQ(data.datas[i].type, PropClass::Chair);
    }
    // Purchase and price are left as typed; only the id and the class are derived. Here the number
    // 1 reads as Reward.
    EXPECT_EQ(data.datas[0].purchase, PurchaseType::Reward);
    EXPECT_EQ(data.datas[1].price, 40);
    EXPECT_EQ(data.datas[2].purchase, PurchaseType::Free);
}

TEST_F(RecordsTest, ValidatingAgainAfterAnEditRenumbersTheRows) {
    ModeDecorData data;
    data.type = PropClass::Kitchen;
    data.datas = {{PropClass::Bed, 4, PurchaseType::Gem, 10}, {PropClass::Bed, 4, PurchaseType::Gem, 20}};
    // Removing the first row moves the one priced 20 from index 1 to index 0, so its id has to
    // follow.
    data.datas.erase(data.datas.begin());
    data.datas.push_back({PropClass::Tile, 9, PurchaseType::Reward, 0});
    // Edits made in memory do not pass through JSON reading, so the renumbering has to be asked
    // for explicitly.
    data.OnValidate();
    EXPECT_EQ(data.datas[0], (Zet::ItemData{PropClass::Kitchen, 0, PurchaseType::Gem, 20}));
    EXPECT_EQ(data.datas[1], (Zet::ItemData{PropClass::Kitchen, 1, PurchaseType::Reward, 0}));
}

TEST_F(RecordsTest, AShopRowWritesNumbersAndReadsBackTheSame) {
    const Zet::ItemData row{PropClass::TableItem, 3, PurchaseType::Free, 120};
    const json j = row;
    // Enums are written as numbers: TableItem as 12 and Free as 2.
    EXPECT_EQ(j, (json{{"type", 12}, {"id", 3}, {"purchase", 2}, {"price", 120}}));
    EXPECT_EQ(j.get<Zet::ItemData>(), row);
    // An empty object is a valid row: first class, id 0, bought with gems, price 0.
    EXPECT_EQ(json::object().get<Zet::ItemData>(), (Zet::ItemData{PropClass::Tile, 0, PurchaseType::Gem, 0}));
}

TEST_F(RecordsTest, ACalendarDayOfAllGivesEverythingAndEachOtherKindOnlyItself) {
    struct Case {
        RewardType type;
        bool gem, prop, dress;
    };
    // All answers yes to the three questions at once, so code that hands out a day's gifts has to
    // ask each one separately and not stop at the first match.
    for (const Case c : {Case{RewardType::Gem, true, false, false}, Case{RewardType::Prop, false, true, false},
                         Case{RewardType::Dress, false, false, true}, Case{RewardType::All, true, true, true}}) {
        SCOPED_TRACE(Zet::enumName(c.type));
        DataInDay day;
        day.type = c.type;
        EXPECT_EQ(day.IsGem(), c.gem);
        EXPECT_EQ(day.IsProp(), c.prop);
        EXPECT_EQ(day.IsDress(), c.dress);
    }
}

TEST_F(RecordsTest, ALevelRecordReadsEveryField) {
    // Each field gets a value different from its default, so one that is never read shows up as a
    // failure. In these nested braces, a list made up of name and value pairs becomes an object
    // and other lists become arrays.
    const json j = {
        {"id", 7},
        {"roomModel", 2},
        {"room", "RecordsTest/Room"},
        {"roomName", "Room/Bedroom"},
        {"cName", "Emma"},
        {"preview", {{"name", "Preview"}, {"width", 800}, {"height", 600}}},
        {"characterSkin", {{"_costumes", {"Costume/shirt_red", "Costume/hat_cap"}}, {"_bodyColor", "Costume/body_color_tan"}}},
        {"dialogueKey", "Mission/7"},
        {"listMissionTxt", {{{"name", "Emma"}, {"text", "Help!"}}}},
        {"garbages", -1},
        {"tiles", {0, 2}},
        {"paints", {1}},
        {"listItems",
         {{{"item", "RecordsTest/Item"}, {"flip", true}, {"rewardItem", "RecordsTest/Reward"}, {"isReward", true},
           {"haveStartPositon", true}, {"startPos", {{"x", 1.5}, {"y", -2}, {"z", 0.25}}}}}},
        {"giftBoxItems", {{{"item", "RecordsTest/Item"}}}},
    };
    const auto level = j.get<ModeLevelData>();
    EXPECT_EQ(level.id, 7);
    EXPECT_EQ(level.roomModel, 2);
    // A template field holds the registered template itself, so comparing it with a lookup by name
    // is enough.
    EXPECT_EQ(level.room, engine::Template::find("RecordsTest/Room"));
    EXPECT_EQ(level.roomName, "Room/Bedroom");
    EXPECT_EQ(level.cName, "Emma");
    ASSERT_TRUE(level.preview);
    // A picture is described by its name and size alone, and the sprite's rectangle takes that
    // size.
    EXPECT_EQ(level.preview->name(), "Preview");
    EXPECT_EQ(level.preview->rect().width, 800);
    EXPECT_EQ(level.preview->rect().height, 600);
    ASSERT_EQ(level.characterSkin._costumes.size(), 2u);
    // The record names the template, while skin() gives the skin without the "Costume/" prefix.
    // The order of the list is kept.
    EXPECT_EQ(level.characterSkin._costumes[0]->skin(), "shirt_red");
    EXPECT_EQ(level.characterSkin._costumes[1]->skin(), "hat_cap");
    ASSERT_NE(level.characterSkin._bodyColor, nullptr);
    EXPECT_EQ(level.characterSkin._bodyColor->skin(), "body_color_tan");
    EXPECT_EQ(level.dialogueKey, "Mission/7");
    EXPECT_EQ(level.listMissionTxt, (std::vector<DialogueText>{{"Emma", "Help!"}}));
    // A negative count is kept as written, not raised to zero.
    EXPECT_EQ(level.garbages, -1);
    EXPECT_EQ(level.tiles, (std::vector<int>{0, 2}));
    EXPECT_EQ(level.paints, (std::vector<int>{1}));
    ASSERT_EQ(level.listItems.size(), 1u);
    const ItemModeLevel& row = level.listItems[0];
    EXPECT_EQ(row.item, engine::Template::find("RecordsTest/Item"));
    EXPECT_TRUE(row.flip);
    EXPECT_EQ(row.rewardItem, engine::Template::find("RecordsTest/Reward"));
    EXPECT_TRUE(row.isReward);
    EXPECT_TRUE(row.haveStartPositon);
    EXPECT_FLOAT_EQ(row.startPos.x, 1.5f);
    EXPECT_FLOAT_EQ(row.startPos.y, -2.0f);
    EXPECT_FLOAT_EQ(row.startPos.z, 0.25f);
    ASSERT_EQ(level.giftBoxItems.size(), 1u);
    // The gift row names only its item, so its other fields show the defaults even though the row
    // type is the same as in listItems.
    EXPECT_FALSE(level.giftBoxItems[0].rewardItem);
    EXPECT_FALSE(level.giftBoxItems[0].haveStartPositon);
}

TEST_F(RecordsTest, MissingOrMistypedFieldsReadAsTheirDefaults) {
    engine::Log::Capture log;
    // Covers text where a number belongs, text where a list belongs, a number where text belongs,
    // and an empty row. "0,1" is not split into tiles; the field simply stays empty.
    const auto level = json{{"id", "seven"}, {"tiles", "0,1"}, {"cName", 3}, {"listItems", {json::object()}}}.get<ModeLevelData>();
    EXPECT_EQ(level.id, 0);
    EXPECT_EQ(level.garbages, 0);
    EXPECT_TRUE(level.tiles.empty());
    EXPECT_TRUE(level.cName.empty());
    EXPECT_FALSE(level.room);
    EXPECT_FALSE(level.preview);
    EXPECT_TRUE(level.characterSkin._costumes.empty());
    // An empty object still counts as a row, so code walking listItems must be ready for a row
    // without an item.
    ASSERT_EQ(level.listItems.size(), 1u);
    EXPECT_FALSE(level.listItems[0].item);
    EXPECT_EQ(level.listItems[0].startPos, engine::Vec3());
    // Defaults are taken quietly, unlike unresolved template names, which are logged.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);

    const auto lines = json{{"listDialogueData", {{{"name", "A"}}}}}.get<DialogueData>();
    EXPECT_EQ(lines.listDialogueData, (std::vector<DialogueText>{{"A", ""}}));
    EXPECT_TRUE(lines.listMissionTxt.empty());
}

TEST_F(RecordsTest, UnknownTemplateAndCostumeNamesAreLoggedAndReadAsNothing) {
    engine::Log::Capture log;
    // A room name with no template and an item given as a number fail in different ways, and each
    // has its own message.
    const auto level = json{{"room", "RecordsTest/NoSuchRoom"}, {"listItems", {{{"item", 5}}}}}.get<ModeLevelData>();
    EXPECT_FALSE(level.room);
    // A single field stays empty and its row remains, whereas the plain lists of names below lose
    // the entry.
    EXPECT_FALSE(level.listItems.at(0).item);
    EXPECT_TRUE(log.contains("ModeLevelData: no template 'RecordsTest/NoSuchRoom'"));
    EXPECT_TRUE(log.contains("ItemModeLevel: a template entry is not a name"));

    const auto reel = json{{"props", {"RecordsTest/Prop", "RecordsTest/Gone", "RecordsTest/Prop"}}}.get<LootboxData>();
    // Only the unknown name is dropped; the repeated prop stays twice, so a duplicate entry is not
    // merged.
    EXPECT_EQ(reel.props.size(), 2u);
    const auto dress = json{{"costumes", {"Costume/hat_cap", "RecordsTest/Prop", "Costume/none"}}}.get<DressLootboxData>();
    // Three names leave one costume: the second template exists but carries none, and the third
    // does not exist. The messages differ, so a designer can tell the wrong kind of template from
    // a misspelt name.
    ASSERT_EQ(dress.costumes.size(), 1u);
    EXPECT_EQ(dress.costumes[0]->skin(), "hat_cap");
    EXPECT_TRUE(log.contains("DressLootboxData: template 'RecordsTest/Prop' carries no costume"));
    EXPECT_TRUE(log.contains("DressLootboxData: no template 'Costume/none'"));
}

TEST_F(RecordsTest, ACalendarDayReadsItsPropAndCostume) {
    // The first day gives its type by name and the second by number, and both forms are accepted
    // in the same list.
    const auto data = json{{"dataInDays",
                            {{{"type", "All"}, {"gem", 300}, {"prop", "RecordsTest/Prop"}, {"dress", "Costume/wing_fairy"}},
                             {{"type", 0}, {"gem", 50}}}}}
                          .get<DailyRewardData>();
    ASSERT_EQ(data.dataInDays.size(), 2u);
    EXPECT_EQ(data.dataInDays[0].type, RewardType::All);
    EXPECT_EQ(data.dataInDays[0].gem, 300);
    EXPECT_EQ(data.dataInDays[0].prop, engine::Template::find("RecordsTest/Prop"));
    ASSERT_NE(data.dataInDays[0].dress, nullptr);
    EXPECT_EQ(data.dataInDays[0].dress->skin(), "wing_fairy");
    EXPECT_EQ(data.dataInDays[1].type, RewardType::Gem);
    // Without an entry the prop and the dress are empty, so they must be tested before use.
    EXPECT_FALSE(data.dataInDays[1].prop);
    EXPECT_EQ(data.dataInDays[1].dress, nullptr);
}

TEST_F(RecordsTest, TheOlderLevelRowsRead) {
    // The row mixes both enum forms: Carpet by name, and 5 for Bed inside the option list.
    const auto row = json{{"isReward", true}, {"propClass", "Carpet"}, {"id", 2}, {"option", {{{"propClass", 5}, {"id", 1}}}}}
                         .get<ModeLeveItem>();
    EXPECT_TRUE(row.isReward);
    EXPECT_EQ(row.propClass, PropClass::Carpet);
    EXPECT_EQ(row.id, 2);
    ASSERT_EQ(row.option.size(), 1u);
    EXPECT_EQ(row.option[0].propClass, PropClass::Bed);
    EXPECT_EQ(row.option[0].id, 1);
}

TEST_F(RecordsTest, TheSampleLevelsCoverTheFourRoomsUnderUniqueNames) {
    const auto levels = engine::Resources::loadAll<ModeLevelData>("Data/Levels");
    ASSERT_EQ(levels.size(), 6u);
    // Sets fold duplicates together, so comparing them with the full expected sets proves that the
    // six names and ids are unique and that the rooms cover exactly the four listed.
    std::set<std::string> names, rooms;
    std::set<int> ids;
    for (const auto& level : levels) {
        // Names the level in any failure from the loop, since the checks themselves do not say
        // which record they look at.
        SCOPED_TRACE(level->name);
        names.insert(level->name);
        rooms.insert(level->roomName);
        ids.insert(level->id);
        EXPECT_FALSE(level->cName.empty());
        EXPECT_FALSE(level->listMissionTxt.empty());
        EXPECT_FALSE(level->tiles.empty());
        EXPECT_FALSE(level->paints.empty());
        EXPECT_FALSE(level->listItems.empty());
        EXPECT_FALSE(level->characterSkin._costumes.empty());
        EXPECT_NE(level->characterSkin._bodyColor, nullptr);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Level 0", "Level 1", "Level 2", "Level 3", "Level 4", "Level 5"}));
    EXPECT_EQ(rooms, (std::set<std::string>{"Room/Bedroom", "Room/Bathroom", "Room/Living Room", "Room/Dining Room"}));
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(RecordsTest, TheSampleShopPricesEveryClassRowByRow) {
    const auto lists = engine::Resources::loadAll<ModeDecorData>("Data/Decor");
    // There must be as many lists as enum members, so a new class needs a shop list before this
    // passes.
    ASSERT_EQ(lists.size(), Zet::EnumNames<PropClass>::names.size());
    std::set<PropClass> classes;
    for (const auto& list : lists) {
        SCOPED_TRACE(list->name);
        // The asset's name has to equal the member's name, which ties the file to the class it
        // prices.
        EXPECT_EQ(list->name, Zet::enumName(list->type));
        classes.insert(list->type);
        EXPECT_GE(list->datas.size(), 3u);
        for (std::size_t i = 0; i < list->datas.size(); ++i) {
            // The id is the row's place in the list, so inserting a row in the middle of a shipped
            // list renumbers those after it.
            EXPECT_EQ(list->datas[i].id, static_cast<int>(i));
            EXPECT_EQ(list->datas[i].type, list->type);
            // Only rows bought with gems need a price above zero; reward and free rows may leave
            // it at 0.
            if (list->datas[i].purchase == PurchaseType::Gem) {
                EXPECT_GT(list->datas[i].price, 0);
            }
        }
    }
    // No class appears twice. Together with the count checked above, that gives every class
    // exactly one list.
    EXPECT_EQ(classes.size(), lists.size());
}

TEST_F(RecordsTest, TheSampleCalendarReelsAndDialoguesRead) {
    const auto calendar = engine::Resources::load<DailyRewardData>("Data/DailyRewardData");
    ASSERT_TRUE(calendar);
    ASSERT_EQ(calendar->dataInDays.size(), 7u);
    for (const DataInDay& day : calendar->dataInDays) {
        // Days of type All answer yes here too, so they must also carry a gem amount.
        if (day.IsGem()) {
            EXPECT_GT(day.gem, 0);
        }
    }
    // Index 3 is the fourth day, the one whose costume has to resolve; a misspelt name would leave
    // it null.
    EXPECT_NE(calendar->dataInDays[3].dress, nullptr);

    const auto dress = engine::Resources::load<DressLootboxData>("Data/DressLootboxData");
    ASSERT_TRUE(dress);
    // An exact count, because a costume that does not resolve is dropped and would only shorten
    // the list.
    EXPECT_EQ(dress->costumes.size(), 8u);
    ASSERT_TRUE(engine::Resources::load<LootboxData>("Data/LootboxData"));

    const auto dialogue = engine::Resources::load<DialogueData>("Data/DialogueData");
    ASSERT_TRUE(dialogue);
    EXPECT_FALSE(dialogue->listDialogueData.empty());
    EXPECT_FALSE(dialogue->listMissionTxt.empty());
}

}  // namespace
