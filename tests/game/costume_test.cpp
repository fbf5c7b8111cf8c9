/*
 * Checks costumes from their type table and saved prices through the catalogue and sets to the
 * preview copies shown in the UI. Saved entries are keyed by skin name, and a catalogue costume
 * reads the same entry, so a price set through one is seen through the other. Tests on the shipped
 * content use it as it is. Tests with a catalogue of their own first register templates, then
 * write the catalogue, which swaps in a new engine, and then build or query the index. Previews
 * are copied from templates by a manager and put on their skins when the engine steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "_GAME/Scripts/Data/DataAlbum.h"
#include "_GAME/Scripts/Data/DataCostume.h"
#include "_GAME/Scripts/Factory/FactoryCostume.h"
#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "_GAME/Scripts/Logic/Costume/CostumePrefabManager.h"
#include "_GAME/Scripts/Logic/Costume/CostumeSet.h"
#include "costume_fixture.h"
#include "engine/store/block.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/image.h"

using namespace Game;
using costume_test::addTestCostume;
using costume_test::CostumeTest;
using costume_test::CustomCatalogueTest;
using PriceType = CostumePrice::Type;

namespace {

// ---- slot types ----

TEST(CostumeTypeHelperTest, IndexOfFollowsTypeOrder) {
    // Each pair is a type's number and its position among the defined types. The numbering has
    // gaps, so the two cannot be computed from each other: 121 is at 12, 122 at 13, and 151
    // already at 16. Numbers without a type, such as 5 or 123, give -1.
    const std::tuple<int, int> cases[] = {
        {1, 0}, {11, 1}, {61, 6}, {121, 12}, {122, 13}, {151, 16}, {171, 18}, {221, 23},
        {5, -1}, {0, -1}, {123, -1}, {-1, -1},
    };
    for (auto [value, index] : cases)
        EXPECT_EQ(CostumeTypeHelper::IndexOf(static_cast<CostumeType>(value)), index) << "value " << value;
    EXPECT_EQ(CostumeTypeHelper::Types().size(), 24u);
    // Strictly rising numbers prove both the order and that no type is listed twice.
    for (std::size_t i = 1; i < CostumeTypeHelper::Types().size(); ++i)
        EXPECT_LT(static_cast<int>(CostumeTypeHelper::Types()[i - 1]), static_cast<int>(CostumeTypeHelper::Types()[i]));
}

TEST(CostumeTypeHelperTest, FaceAndUpperBodyTypes) {
    // These four also appear in the upper-body list, so a face type answers true to both
    // questions.
    const std::set<CostumeType> face{CostumeType::Eyebrows, CostumeType::Hair_Front, CostumeType::Nose, CostumeType::Face_Decor};
    const std::set<CostumeType> upper{CostumeType::Necklace, CostumeType::Hat,         CostumeType::Earrings,
                                      CostumeType::Eyes,     CostumeType::Eyebrows,    CostumeType::Hair_Behind,
                                      CostumeType::Hair_Front, CostumeType::Mouth,     CostumeType::Nose,
                                      CostumeType::Face_Decor, CostumeType::Glasses,   CostumeType::Mask};
    // Runs over all the types, not just the listed ones, so a type wrongly counted as face or
    // upper body fails as well.
    for (CostumeType t : CostumeTypeHelper::Types()) {
        EXPECT_EQ(CostumeTypeHelper::IsCombineFace(t), face.count(t) == 1) << static_cast<int>(t);
        EXPECT_EQ(CostumeTypeHelper::IsUpperBody(t), upper.count(t) == 1) << static_cast<int>(t);
    }
}

// ---- saved entries ----

TEST(CostumeStatsTest, MultipleWithSumsTheProductsOfLikeStats) {
    // Pairs the stats by position: 1*5 + 2*4 + 3*3 + 4*2 + 5*1 = 35. The zero record below gives 0
    // against anything.
    EXPECT_EQ(CostumeStats(1, 2, 3, 4, 5).MultipleWith(CostumeStats(5, 4, 3, 2, 1)), 5 + 8 + 9 + 8 + 5);
    EXPECT_EQ(CostumeStats().MultipleWith(CostumeStats(9, 9, 9, 9, 9)), 0);
}

TEST_F(CostumeTest, ACostumeNeverPricedIsOwnedAndFree) {
    // Asking for an unknown name creates its entry instead of failing, and the new entry starts
    // unlocked, free and with zero stats.
    CostumeData& data = DataCostume::Get("never_priced");
    EXPECT_TRUE(data.isUnlocked());
    EXPECT_EQ(data.price(), CostumePrice(PriceType::Free, 0));
    EXPECT_TRUE(data.price().isFree());
    EXPECT_EQ(data.stats(), CostumeStats());
    // The same address means GetPrice refers to the price inside the entry, not to a copy.
    EXPECT_EQ(&DataCostume::GetPrice("never_priced"), &data.price());
}

TEST_F(CostumeTest, ARewardCostumeIsLockedUntilUnlockedAndStaysUnlockedAcrossRuns) {
    // Setting a price other than Free locks the costume, even with a value of 0, since it is the
    // kind of price that counts.
    DataCostume::Get("shirt_red").setPrice({PriceType::Reward, 0});
    EXPECT_FALSE(DataCostume::Get("shirt_red").isUnlocked());
    DataCostume::Get("shirt_red").Unlock();
    EXPECT_TRUE(DataCostume::Get("shirt_red").isUnlocked());
    // Pausing is what gets the data saved here, so the restarted engine has something to read
    // back.
    engine().pause(true);
    restart();
    EXPECT_TRUE(DataCostume::Get("shirt_red").isUnlocked());
    // Unlocking changes only the flag. The price is still there after the restart.
    EXPECT_EQ(DataCostume::GetPrice("shirt_red"), CostumePrice(PriceType::Reward, 0));
}

TEST_F(CostumeTest, TheCostumeBlockIsStoredByFieldName) {
    DataCostume::Get("hat_cap").setPrice({PriceType::Coin, 20});
    DataCostume::Get("hat_cap").setStats({1, 2, 3, 4, 5});
    DataCostume::versionLocal().setValue(4);
    // Writes the block at once, so the file can be read without pausing or ending the engine.
    DataCostume::Save();
    auto j = engine::store::loadBlock(dataPath() / "Vantel" / "Game.DataCostume");
    ASSERT_TRUE(j);
    // The field names are the saved format. Renaming a field in the code would make existing saves
    // lose its value.
    EXPECT_EQ((*j)["_versionLocal"], nlohmann::json({{"_value", 4}}));
    const auto& entry = (*j)["_datas"]["hat_cap"];
    EXPECT_EQ(entry["_isUnlocked"], false);
    // The price kind is stored as its number, here 1 for Coin, so renumbering the kinds would
    // change the meaning of old saves.
    EXPECT_EQ(entry["_price"], nlohmann::json({{"_type", 1}, {"_value", 20}}));
    EXPECT_EQ(entry["_stats"],
              nlohmann::json({{"_elegant", 1}, {"_comfortable", 2}, {"_active", 3}, {"_luxury", 4}, {"_sexy", 5}}));
}

TEST_F(CostumeTest, AFreshInstallHasNoAppliedPriceTable) { EXPECT_EQ(DataCostume::versionLocal().value(), -1); }

TEST_F(CostumeTest, AnEntryWithoutStatsGetsAZeroRecord) {
    nlohmann::json entry = {{"_isUnlocked", true}, {"_price", {{"_type", 1}, {"_value", 30}}}};
    nlohmann::json file = {{"$type", "Game.DataCostume"}, {"_datas", {{"bag_tote", entry}}}};
    // The file is written before DataCostume is touched in this test, so the first Get loads it.
    ASSERT_TRUE(engine::store::saveBlock(dataPath() / "Vantel" / "Game.DataCostume", file));
    CostumeData& data = DataCostume::Get("bag_tote");
    // The entry is unlocked although it costs 30 coins. The flag is read as stored and not worked
    // out from the price.
    EXPECT_TRUE(data.isUnlocked());
    EXPECT_EQ(data.price(), CostumePrice(PriceType::Coin, 30));
    EXPECT_EQ(data.stats(), CostumeStats());
    // A file from before the version was kept starts from -1 as well.
    EXPECT_EQ(DataCostume::versionLocal().value(), -1);
}

TEST_F(CostumeTest, AlbumOutfitsComeBackInAFreshProcess) {
    DataAlbum::datas().push_back(AlbumData({"shirt_red", "pants_jeans"}));
    // An empty outfit is a real entry and must not be dropped on saving, or the indexes after it
    // would shift.
    DataAlbum::datas().push_back(AlbumData());
    DataAlbum::setIndex(-3);
    engine().pause(true);
    restart();
    ASSERT_EQ(DataAlbum::datas().size(), 2u);
    EXPECT_EQ(DataAlbum::datas()[0].costumes(), (std::vector<std::string>{"shirt_red", "pants_jeans"}));
    EXPECT_TRUE(DataAlbum::datas()[1].costumes().empty());
    // Stored as given; readers clamp it.
    EXPECT_EQ(DataAlbum::index(), -3);
}

TEST_F(CostumeTest, AnAlbumEntryWithoutCostumesIsTheBaseOutfit) {
    // Two forms of a missing list: the first entry has no field at all, the second has it set to
    // null. Both must load as an empty outfit and still count as entries.
    nlohmann::json file = {{"$type", "Game.DataAlbum"}, {"_datas", {nlohmann::json::object(), {{"_costumes", nullptr}}}}, {"_index", 1}};
    ASSERT_TRUE(engine::store::saveBlock(dataPath() / "Vantel" / "Game.DataAlbum", file));
    ASSERT_EQ(DataAlbum::datas().size(), 2u);
    EXPECT_TRUE(DataAlbum::datas()[0].costumes().empty());
    EXPECT_TRUE(DataAlbum::datas()[1].costumes().empty());
    EXPECT_EQ(DataAlbum::index(), 1);
}

// ---- the shipped catalogue ----

TEST_F(CostumeTest, TheShippedCatalogueCoversEverySlotTypeWithUniqueNames) {
    FactoryCostume::InitOnRuntime();
    ASSERT_NE(FactoryCostume::instance(), nullptr);
    std::set<std::string> names;
    for (Costume* c : FactoryCostume::instance()->_costumes) {
        ASSERT_NE(c, nullptr);
        // The insert reports false for a name already in the set, so this catches duplicates.
        EXPECT_TRUE(names.insert(c->skin()).second) << c->skin();
        // Looking a costume up by its name must lead back to the very same object, which fails for
        // the second of two equal names.
        EXPECT_EQ(FactoryCostume::GetCostume(c->skin()), c);
    }
    for (CostumeType t : CostumeTypeHelper::Types()) EXPECT_GE(FactoryCostume::GetCostumesByType(t).size(), 2u) << static_cast<int>(t);
    // One configuration for each type, each with a normal and a selected icon.
    EXPECT_EQ(FactoryCostume::typeConfigs().size(), CostumeTypeHelper::Types().size());
    for (const auto& config : FactoryCostume::typeConfigs()) {
        EXPECT_TRUE(config._icon);
        EXPECT_TRUE(config._iconSelected);
    }
    EXPECT_EQ(FactoryCostume::bodyColors().size(), FactoryCostume::GetCostumesByType(CostumeType::Body_Color).size());
    // Every set has a body colour and at most one costume of each type.
    engine::Log::Capture log;
    ASSERT_GE(FactoryCostume::sets().size(), 2u);
    for (CostumeSet& set : FactoryCostume::sets()) {
        ASSERT_NE(set.bodyColor(), nullptr);
        // The first lookup in a set indexes all its costumes and logs any clash of types, so the
        // error count after the loop covers every set.
        EXPECT_EQ(set.GetCostumeByType(CostumeType::Body_Color), set.bodyColor());
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(CostumeTest, BodyColourPreviewsShowTheirColourInAnImage) {
    const auto& colours = FactoryCostume::bodyColors();
    const auto& bodies = FactoryCostume::GetCostumesByType(CostumeType::Body_Color);
    // An assertion, because the loop uses one index for both lists. Colour i belongs to body
    // costume i, so the two lists have to keep the same order in the catalogue.
    ASSERT_EQ(bodies.size(), colours.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        auto* image = bodies[i]->getComponentInChildren<engine::Image>(true);
        ASSERT_NE(image, nullptr) << bodies[i]->skin();
        EXPECT_EQ(image->color(), colours[i]) << bodies[i]->skin();
    }
}

TEST_F(CostumeTest, CatalogueCostumesShareTheirSavedEntry) {
    Costume* shirt = FactoryCostume::GetCostume("shirt_red");
    ASSERT_NE(shirt, nullptr);
    // The costume refers to the saved entry itself. That is why the price set below through
    // DataCostume locks the costume at once.
    EXPECT_EQ(&shirt->data(), &DataCostume::Get("shirt_red"));
    DataCostume::Get("shirt_red").setPrice({PriceType::Coin, 20});
    EXPECT_FALSE(shirt->data().isUnlocked());
    // An unknown skin is answered with null and not with an exception.
    EXPECT_EQ(FactoryCostume::GetCostume("no_such_skin"), nullptr);
}

// ---- catalogues written by the tests ----

TEST_F(CustomCatalogueTest, IndexesKeepCatalogueOrderAndATypeWithoutCostumesIsEmpty) {
    const auto a = addTestCostume("idx_a", CostumeType::Hat);
    const auto b = addTestCostume("idx_b", CostumeType::Shirt);
    const auto c = addTestCostume("idx_c", CostumeType::Hat);
    // Hats stand on both sides of the shirt, so the check shows that filtering by type keeps the
    // catalogue's order.
    useCatalogue({{"_costumes", {a, b, c}}});
    FactoryCostume::InitOnRuntime();
    const auto& hats = FactoryCostume::GetCostumesByType(CostumeType::Hat);
    ASSERT_EQ(hats.size(), 2u);
    EXPECT_EQ(hats[0]->skin(), "idx_a");
    EXPECT_EQ(hats[1]->skin(), "idx_c");
    // A type without costumes still yields a list to refer to, only an empty one.
    EXPECT_TRUE(FactoryCostume::GetCostumesByType(CostumeType::Wing).empty());
    // The written catalogue leaves these fields out, and absent fields load as empty lists.
    EXPECT_TRUE(FactoryCostume::sets().empty());
    EXPECT_TRUE(FactoryCostume::bodyColors().empty());
}

TEST_F(CustomCatalogueTest, ADuplicateSkinNameIsReportedAndTheRestIsStillIndexed) {
    // The set indexes 1 and 2 serve as marks to tell the two costumes with one skin name apart.
    const auto first = addTestCostume("dup_x", CostumeType::Shoes, 1);
    const auto second = addTestCostume("dup_x_again", CostumeType::Shoes, 2);
    const auto after = addTestCostume("dup_after", CostumeType::Mask);
    // The second template carries the same skin name as the first.
    engine::Template::add(std::make_shared<engine::Template>(second, [](engine::GameObject& root) {
        // Takes the place of the template added under this name above, which had its own skin
        // name. The prefab is left unset.
        auto* c = root.addComponent<Costume>();
        c->_skin = "dup_x";
        c->_type = CostumeType::Shoes;
        c->_setIndex = 2;
    }));
    useCatalogue({{"_costumes", {first, second, after}}});
    engine::Log::Capture log;
    FactoryCostume::InitOnRuntime();
    EXPECT_EQ(log.count(engine::LogLevel::Error, "dup_x"), 1);
    ASSERT_NE(FactoryCostume::GetCostume("dup_x"), nullptr);
    EXPECT_EQ(FactoryCostume::GetCostume("dup_x")->setIndex(), 1);
    // The duplicate loses only the lookup by name. It is still listed under its type, so both
    // shoes are there.
    EXPECT_EQ(FactoryCostume::GetCostumesByType(CostumeType::Shoes).size(), 2u);
    // Indexing goes on after the duplicate, so the costume that follows is found by name and by
    // type.
    EXPECT_NE(FactoryCostume::GetCostume("dup_after"), nullptr);
    EXPECT_EQ(FactoryCostume::GetCostumesByType(CostumeType::Mask).size(), 1u);
}

TEST_F(CustomCatalogueTest, TheIndexIsBuiltOnce) {
    const auto a = addTestCostume("once_a", CostumeType::Bag);
    const auto b = addTestCostume("once_b", CostumeType::Bag);
    useCatalogue({{"_costumes", {a}}});
    FactoryCostume::InitOnRuntime();
    // Added behind the index's back, after it was built. The second call must return early, so
    // neither the name nor the type lookup learns of it.
    FactoryCostume::instance()->_costumes.push_back(engine::Template::find(b)->prototype()->getComponent<Costume>());
    FactoryCostume::InitOnRuntime();
    EXPECT_EQ(FactoryCostume::GetCostume("once_b"), nullptr);
    EXPECT_EQ(FactoryCostume::GetCostumesByType(CostumeType::Bag).size(), 1u);
}

TEST_F(CustomCatalogueTest, TheStartRoutineIndexesBeforeAnythingStarts) {
    const auto a = addTestCostume("hook_a", CostumeType::Tail);
    useCatalogue({{"_costumes", {a}}});
    // The same routine the other tests call by hand runs here as a start hook, during boot.
    engine().addStartHook(FactoryCostume::InitOnRuntime);
    bool indexedAtStart = false;
    // Asks for the costume from inside a start method after emptying the catalogue. An index built
    // that late would find nothing, so a hit proves the hook ran earlier.
    struct Probe : engine::Component {
        bool* seen = nullptr;
        void start() override {
            auto* f = FactoryCostume::instance();
            // Once indexed, later catalogue entries are no longer picked up.
            f->_costumes.clear();
            *seen = FactoryCostume::GetCostume("hook_a") != nullptr;
        }
    };
    // The scene's builder runs only when the scene is loaded, so the probe does not exist before
    // boot. The flag outlives it as a local of the test.
    engine().scenes().add("Probe", [&] { engine::GameObject::create("probe")->addComponent<Probe>()->seen = &indexedAtStart; });
    engine().boot();
    step();
    EXPECT_TRUE(indexedAtStart);
}

TEST_F(CustomCatalogueTest, MissingTemplatesAreReportedAndSkipped) {
    const auto a = addTestCostume("miss_a", CostumeType::Wing);
    // Opened before the catalogue is written, so errors are caught whenever the new engine loads
    // it.
    engine::Log::Capture log;
    useCatalogue({{"_costumes", {a, "Test/none_such"}}, {"_sets", {{{"_costumes", {"Test/none_such", a}}}}}});
    ASSERT_EQ(FactoryCostume::instance()->_costumes.size(), 1u);
    // The missing template is named in the list and again in the set, so more than one report is
    // allowed.
    EXPECT_GE(log.count(engine::LogLevel::Error, "Test/none_such"), 1);
    ASSERT_EQ(FactoryCostume::sets().size(), 1u);
    // The set keeps the costume it could resolve instead of being dropped as a whole.
    EXPECT_EQ(FactoryCostume::sets()[0].costumes().size(), 1u);
    EXPECT_EQ(FactoryCostume::sets()[0].bodyColor(), nullptr);
}

TEST_F(CustomCatalogueTest, AMissingCatalogueThrowsFromTheGettersAndTheStartRoutineSkipsIt) {
    useCatalogue(nlohmann::json::object());
    // The engine already exists when the file is deleted, which works because the catalogue is
    // read on first use and not at construction.
    std::filesystem::remove(content_.path() / "Resources" / "ScriptableObjectSingletons" / "Game.FactoryCostume.json");
    // A project without a catalogue must still start, so the start routine passes quietly over
    // what the getters throw for.
    EXPECT_NO_THROW(FactoryCostume::InitOnRuntime());
    EXPECT_THROW(FactoryCostume::GetCostume("x"), engine::NullReferenceError);
}

// ---- sets ----

class CostumeSetTest : public CostumeTest {
protected:
    // A wrong skin name fails the test here and is passed on as null to the set being built.
    Costume* costume(const char* skin) {
        Costume* c = FactoryCostume::GetCostume(skin);
        EXPECT_NE(c, nullptr) << skin;
        return c;
    }
};

TEST_F(CostumeSetTest, AnswersTheCostumeOfEachTypeAndNoneWithoutABodyColour) {
    CostumeSet set;
    set.setCostumes({costume("shirt_red"), costume("hat_cap")});
    EXPECT_EQ(set.GetCostumeByType(CostumeType::Shirt), costume("shirt_red"));
    EXPECT_EQ(set.GetCostumeByType(CostumeType::Hat), costume("hat_cap"));
    EXPECT_EQ(set.GetCostumeByType(CostumeType::Pants), nullptr);
    EXPECT_EQ(set.GetCostumeByType(CostumeType::Body_Color), nullptr);
    // The set has already answered lookups by now, so the setter must make it forget them.
    // Otherwise the earlier null for the body colour would stay.
    set.setBodyColor(costume("body_color_tan"));
    EXPECT_EQ(set.GetCostumeByType(CostumeType::Body_Color), costume("body_color_tan"));
}

TEST_F(CostumeSetTest, TwoCostumesOfOneTypeAreReportedAndTheFirstStays) {
    CostumeSet set;
    // The field is filled directly, before the first lookup, so no earlier index has to be
    // dropped.
    set._costumes = {costume("shirt_red"), costume("shirt_stripe"), costume("hat_cap")};
    engine::Log::Capture log;
    EXPECT_EQ(set.GetCostumeByType(CostumeType::Shirt), costume("shirt_red"));
    EXPECT_EQ(set.GetCostumeByType(CostumeType::Hat), costume("hat_cap"));
    // One report after two lookups: the index is built once, and the message names the costume
    // that was turned away.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "shirt_stripe"), 1);
    // A body colour costume in the list clashes with the set's own.
    CostumeSet colours;
    colours._costumes = {costume("body_color_dark")};
    colours._bodyColor = costume("body_color_tan");
    // Listed costumes are entered before the set's own body colour, so the dark one stays and the
    // tan one is reported. That makes two errors in all.
    EXPECT_EQ(colours.GetCostumeByType(CostumeType::Body_Color), costume("body_color_dark"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
}

TEST_F(CostumeSetTest, UnlockAllUnlocksLockedCostumesAndCountsTheOwnedOnes) {
    DataCostume::Get("shirt_red").setPrice({PriceType::Coin, 20});
    DataCostume::Get("hat_cap").setPrice({PriceType::Reward, 0});
    DataCostume::Get("pants_jeans").setPrice({PriceType::Coin, 25});
    DataCostume::Get("pants_jeans").Unlock();
    CostumeSet set;
    set._costumes = {costume("shirt_red"), costume("hat_cap"), costume("pants_jeans"), costume("shoes_basic")};
    set._bodyColor = costume("body_color_dark");
    DataCostume::Get("body_color_dark").setPrice({PriceType::Reward, 0});
    // The result counts costumes that were owned before the call: pants_jeans, unlocked above, and
    // shoes_basic, never priced. The two it unlocks are not counted.
    EXPECT_EQ(set.UnlockAll(), 2);
    for (const char* skin : {"shirt_red", "hat_cap", "pants_jeans", "shoes_basic"}) EXPECT_TRUE(DataCostume::Get(skin).isUnlocked()) << skin;
    // The body colour is not one of the set's costumes.
    EXPECT_FALSE(DataCostume::Get("body_color_dark").isUnlocked());
    // All four are owned now, so the second call counts each of them.
    EXPECT_EQ(set.UnlockAll(), 4);
}

// ---- preview copies ----

TEST_F(CostumeTest, PreviewCopiesAreMadeOnceUnderTheManagerAndActivated) {
    Costume* hat = FactoryCostume::GetCostume("hat_cap");
    auto* manager = CostumePrefabManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "Game.CostumePrefabManager");
    engine::GameObject* copy = manager->Get(hat);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), manager->transform());
    ASSERT_NE(copy->getComponent<Costume>(), nullptr);
    // The preview has a costume component of its own, apart from the one in the catalogue, with
    // the same skin name.
    EXPECT_NE(copy->getComponent<Costume>(), hat);
    EXPECT_EQ(copy->getComponent<Costume>()->skin(), "hat_cap");
    copy->setActive(false);
    // Asking again returns the first copy and switches it back on, so a caller may hide a preview
    // without losing it.
    EXPECT_EQ(manager->Get(hat), copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_NE(manager->Get(FactoryCostume::GetCostume("hat_straw")), copy);
    EXPECT_EQ(manager->Get(nullptr), nullptr);
}

TEST_F(CostumeTest, ADestroyedPreviewCopyIsMadeAgain) {
    Costume* bag = FactoryCostume::GetCostume("bag_tote");
    // A handle turns empty when its object is destroyed, which a plain pointer cannot show.
    engine::Handle<engine::GameObject> first = CostumePrefabManager::instance()->Get(bag);
    engine::destroy(first.get());
    step();
    EXPECT_FALSE(first);
    // The manager still has a record of the first copy and must notice that it is dead before
    // handing it out.
    engine::GameObject* second = CostumePrefabManager::instance()->Get(bag);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->alive());
}

TEST_F(CostumeTest, PreviewCopiesOutliveSceneLoads) {
    // Two empty scenes, so that loading B replaces one scene with another and anything tied to the
    // old one would go.
    engine().scenes().add("A", [] {});
    engine().scenes().add("B", [] {});
    engine().boot();
    engine::Handle<engine::GameObject> copy = CostumePrefabManager::instance()->Get(FactoryCostume::GetCostume("wing_angel"));
    engine().scenes().loadScene("B");
    frames(2);
    ASSERT_TRUE(copy);
    // The same object again, not a new copy. It lives under the manager, which a scene load leaves
    // in place.
    EXPECT_EQ(CostumePrefabManager::instance()->Get(FactoryCostume::GetCostume("wing_angel")), copy.get());
}

TEST_F(CostumeTest, APreviewCopyCanBeCopiedAgainFromItsTemplate) {
    Costume* copy = CostumePrefabManager::instance()->Get(FactoryCostume::GetCostume("glasses_sun"))->getComponent<Costume>();
    // The copy remembers the template it was made from, so further copies can be made without
    // going back to the catalogue.
    ASSERT_TRUE(copy->prefab());
    engine::GameObject* again = copy->prefab()->instantiate();
    EXPECT_EQ(again->getComponent<Costume>()->skin(), "glasses_sun");
    EXPECT_EQ(again->getComponent<Costume>()->type(), CostumeType::Glasses);
}

}  // namespace

namespace {

// ---- previews of face pieces ----

engine::Skeleton* previewSkeleton(engine::GameObject* preview) {
    // Previews are drawn by a UI graphic somewhere below the costume, so the search covers the
    // children. A preview without one gives null.
    auto* player = preview->getComponentInChildren<engine::SkeletonGraphic>(true);
    return player ? player->skeleton() : nullptr;
}

// Takes its argument by value to sort a copy. Merging skins in another order may list the slots
// differently, so only the sorted lists can be compared.
std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(CostumeTest, AFacePiecePreviewWearsItsSkinOverTheFace) {
    engine::GameObject* nose = CostumePrefabManager::instance()->Get(FactoryCostume::GetCostume("nose_small"));
    engine::Skeleton* skeleton = previewSkeleton(nose);
    ASSERT_NE(skeleton, nullptr);
    // Painted before the step that puts on the skin, so the check at the end shows that dressing
    // also reset the slots.
    skeleton->slots()[0].setColor(engine::Color::red());
    step();
    ASSERT_TRUE(skeleton->skin());
    EXPECT_EQ(skeleton->skin()->name(), "skin-combined");
    auto expected = skeleton->data()->findSkin("nose_small");
    // The expected skin is merged by hand from the piece and the bare face, since a nose alone
    // would show without a face around it.
    engine::Skin both("both");
    both.addSkin(*expected);
    both.addSkin(*skeleton->data()->findSkin("face"));
    EXPECT_EQ(sorted(skeleton->skin()->slots()), sorted(both.slots()));
    EXPECT_EQ(skeleton->skin()->size(), both.size());
    // Slots are back in the setup pose.
    EXPECT_EQ(skeleton->slots()[0].color(), skeleton->data()->slots[0].color);
}

TEST_F(CostumeTest, OtherPreviewsWearTheirOwnSkinAlone) {
    // The eyes belong to the upper body but not to the face types that are combined, so they too
    // are worn without the face underneath.
    for (const char* skin : {"hat_cap", "shirt_red", "eyes_cat", "body_color_tan"}) {
        engine::GameObject* preview = CostumePrefabManager::instance()->Get(FactoryCostume::GetCostume(skin));
        step();
        engine::Skeleton* skeleton = previewSkeleton(preview);
        ASSERT_NE(skeleton, nullptr) << skin;
        ASSERT_TRUE(skeleton->skin()) << skin;
        EXPECT_EQ(skeleton->skin()->name(), skin);
    }
}

TEST_F(CostumeTest, CombineSkinAddsEachListedSkinAndReportsMissingOnes) {
    engine::GameObject* hat = CostumePrefabManager::instance()->Get(FactoryCostume::GetCostume("hat_cap"));
    // Lets the preview put on its own skin first. Done later, that would replace the combined
    // skin.
    step();
    engine::Log::Capture log;
    const std::string more[] = {"glasses_sun", "no_such_skin", "mask_cat"};
    // The costume's own hat_cap is included without being listed, and the unknown name is reported
    // and skipped, so mask_cat after it is still added.
    hat->getComponent<Costume>()->CombineSkin(more);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "no_such_skin"), 1);
    engine::Skeleton* skeleton = previewSkeleton(hat);
    EXPECT_EQ(skeleton->skin()->name(), "skin-combined");
    engine::Skin all("all");
    for (const char* s : {"hat_cap", "glasses_sun", "mask_cat"}) all.addSkin(*skeleton->data()->findSkin(s));
    EXPECT_EQ(skeleton->skin()->size(), all.size());
}

TEST_F(CostumeTest, EveryCatalogueSkinIsASkinOfTheCharacterSkeleton) {
    auto data = engine::SkeletonData::load("Skeletons/character");
    ASSERT_TRUE(data);
    // Catalogue and skeleton are separate content tied together by skin names alone, so a renamed
    // skin on either side shows up here.
    for (Costume* c : FactoryCostume::instance()->_costumes) EXPECT_TRUE(data->findSkin(c->skin())) << c->skin();
}

}  // namespace
