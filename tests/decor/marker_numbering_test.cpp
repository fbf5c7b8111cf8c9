// Marker containers number their markers once, when they are created.

#include <gtest/gtest.h>

#include <vector>

#include "_Scripts/DecorGameplay/PlaceSortingLayer.h"
#include "_Scripts/DecorGameplay/PlacementManager.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace {

using Zet::PlaceType;

// Builds marker containers by hand and checks the sorting orders their markers receive. Each
// container is kept inactive while its component and markers are added, then activated, which sets
// off the numbering. Floor markers share an order by row, wall markers count up one by one, and
// table markers keep what they had. PlacementManager numbers by child order in the same one-time
// way.
struct NumberingCase {
    const char* name;
    PlaceType type;
    std::vector<float> ys;  // one marker per entry, in child order
    std::vector<int> orders;
};

class MarkerNumbering : public testing_support::EngineTest, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(MarkerNumbering, GivesTheOrders) {
    const auto& c = GetParam();
    auto* container = engine::GameObject::create("Floor");
    // If it were active already, the numbering could run before any marker exists.
    container->setActive(false);
    container->addComponent<PlaceSortingLayer>()->placeType = c.type;
    std::vector<engine::SpriteRenderer*> markers;
    for (std::size_t i = 0; i < c.ys.size(); ++i) {
        auto* m = engine::GameObject::create("Marker");
        m->transform()->setParent(container->transform(), false);
        // The x differs for each marker, while y alone decides which floor row it belongs to.
        m->transform()->setLocalPosition({static_cast<float>(i), c.ys[i], 0});
        auto* r = m->addComponent<engine::SpriteRenderer>();
        // No numbered case expects -1, so the table case can show that its markers were left
        // untouched.
        r->setSortingOrder(-1);
        markers.push_back(r);
    }
    container->setActive(true);
    std::vector<int> orders;
    for (auto* r : markers) orders.push_back(r->sortingOrder());
    EXPECT_EQ(orders, c.orders);
}

// In the floor cases row t gets 26 + 6 n t, with n markers to a row: three per row give 26, 44 and
// 62, two per row give 26 and 38. Wall marker i gets 5 + 2 i.
INSTANTIATE_TEST_SUITE_P(
    Containers, MarkerNumbering,
    ::testing::Values(
        NumberingCase{"ThreeRowsOfThree", PlaceType::Floor, {1, 1, 1, 0.5f, 0.5f, 0.5f, 0, 0, 0}, {26, 26, 26, 44, 44, 44, 62, 62, 62}},
        // 12.5 hundredths go to the even 12, 37.5 to the even 38: two rows.
        NumberingCase{"HalvesToEven", PlaceType::Floor, {0.125f, 0.12f, 0.375f, 0.38f}, {26, 26, 38, 38}},
        // Rows come in the order of their first marker, not by height.
        NumberingCase{"RowsInChildOrder", PlaceType::Floor, {0, 2, 0, 2}, {26, 38, 26, 38}},
        NumberingCase{"Wall", PlaceType::Wall, {0, 0, 1, 1}, {5, 7, 9, 11}},
        NumberingCase{"TableLeavesThem", PlaceType::Table, {0, 1}, {-1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

class PlacementManagerTest : public testing_support::EngineTest {};

TEST_F(PlacementManagerTest, NumbersTheMarkersOfItsFirstChildAndKeepsTheFirstInstance) {
    auto* root = engine::GameObject::create("PlacementManager");
    root->setActive(false);
    auto* manager = root->addComponent<PlacementManager>();
    auto* holder = engine::GameObject::create("Markers");
    // The markers hang under the manager's first child, not under the manager itself.
    holder->transform()->setParent(root->transform(), false);
    std::vector<engine::SpriteRenderer*> markers;
    for (int i = 0; i < 3; ++i) {
        auto* m = engine::GameObject::create("Marker");
        m->transform()->setParent(holder->transform(), false);
        markers.push_back(m->addComponent<engine::SpriteRenderer>());
    }
    root->setActive(true);
    // Marker i gets 20 + 6 i. The markers all share one position, so child order alone sets the
    // numbers.
    EXPECT_EQ(markers[0]->sortingOrder(), 20);
    EXPECT_EQ(markers[1]->sortingOrder(), 26);
    EXPECT_EQ(markers[2]->sortingOrder(), 32);
    // A later manager must not take over the instance.
    engine::GameObject::create("Second")->addComponent<PlacementManager>();
    EXPECT_EQ(PlacementManager::instance(), manager);
}

}  // namespace
