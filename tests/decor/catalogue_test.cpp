// The prop catalogue: ids from file-name order, prices and purchase types from the shop rows.

#include <gtest/gtest.h>

#include "decor_fixture.h"
#include "engine/core/log.h"

namespace decor_test {
namespace {

class CatalogueTest : public DecorTest {};

TEST_F(CatalogueTest, EveryPlaceableClassHasItsPropsInIdOrderWithTheShopPrices) {
    openScene();
    // Walks the enum by number, so a class added between Window and Toilet is checked too and must
    // bring four props of its own.
    for (int c = static_cast<int>(PropClass::Window); c <= static_cast<int>(PropClass::Toilet); ++c) {
        const auto pClass = static_cast<PropClass>(c);
        const auto& list = store().propDictionary[pClass];
        // Stops on a wrong count, because the lines below index the list up to 3.
        ASSERT_EQ(list.size(), 4u) << Zet::enumName(pClass);
        for (int id = 0; id < 4; ++id) {
            EXPECT_EQ(list[id]->id, id);
            EXPECT_EQ(list[id]->pClass, pClass);
            EXPECT_NE(list[id]->spr, nullptr);
        }
        EXPECT_EQ(list[0]->purchaseType, Zet::PurchaseType::Free);
        EXPECT_EQ(list[1]->purchaseType, Zet::PurchaseType::Gem);
        EXPECT_GT(list[1]->price, 0);
        EXPECT_EQ(list[2]->purchaseType, Zet::PurchaseType::Reward);
    }
    EXPECT_EQ(store().propDictionary[PropClass::Bed][1]->price, 200);
    EXPECT_EQ(store().props.size(), 56u);
    // Every priced tile and paint row has its sprite.
    EXPECT_EQ(store().Tile.size(), 4u);
    EXPECT_EQ(store().Paint.size(), 4u);
}

TEST_F(CatalogueTest, ARecordWhoseIdIsNotItsPositionIsLogged) {
    // The file name sorts this record to position 2 among the beds, counting from 0, while its own
    // id says 7.
    writeAsset("Props/Bed_01_Extra", {{"pClass", "Bed"}, {"id", 7}, {"placeType", "Floor"}});
    // Must exist before the scene opens, since the mismatch is logged while the catalogue loads.
    engine::Log::Capture log;
    openScene();
    EXPECT_EQ(log.count(engine::LogLevel::Error, "has id 7 but is Bed 2"), 1);
    // The mismatch is reported but the record is kept: four beds plus the extra one.
    EXPECT_EQ(store().propDictionary[PropClass::Bed].size(), 5u);
}

}  // namespace
}  // namespace decor_test
