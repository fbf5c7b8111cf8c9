/*
 * Tests the list and array helpers: index wrapping and clamping, resizing, null and bounds checks,
 * cloning, shuffling and random picks. Deterministic helpers run on small fixed collections as
 * plain tests, while the random ones use an engine fixture, because list shuffles draw from the
 * engine's generator. Uniformity is judged by statistics over many trials, so those limits are
 * wide enough that a fair shuffle practically never fails.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "Korbit/Runtime/Extensions/ExtensionsArray.h"
#include "Korbit/Runtime/Extensions/ExtensionsList.h"
#include "Vantel/Runtime/Extensions/ExtensionsArray.h"
#include "Vantel/Runtime/Extensions/ExtensionsList.h"
#include "support/engine_fixture.h"

namespace L = Korbit::ExtensionsList;
namespace A = Korbit::ExtensionsArray;

// One index and the position it must wrap to in a collection of five elements.
struct LoopCase {
    int index;
    int expected;
};
class LoopIndex : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LoopIndex, WrapsIntoTheCollection) {
    std::vector<int> list{10, 11, 12, 13, 14};
    std::array<int, 5> array{10, 11, 12, 13, 14};
    EXPECT_EQ(L::GetLoopIndex(list, GetParam().index), GetParam().expected);
    EXPECT_EQ(A::GetLoopIndex(array, GetParam().index), GetParam().expected);
    EXPECT_EQ(Vantel::ExtensionsList::GetLoopIndex(list, GetParam().index), GetParam().expected);
    // Elements hold 10 plus their position, so the value read also proves which slot was used.
    EXPECT_EQ(L::GetLoop(list, GetParam().index), 10 + GetParam().expected);
}

// Negative indices count back from the end: -6 leaves remainder -1, and adding 5 gives 4. The
// smallest int leaves remainder -3 and so gives 2; it cannot be negated without overflow, so
// wrapping must not rely on an absolute value.
INSTANTIATE_TEST_SUITE_P(FiveElements, LoopIndex,
                         ::testing::Values(LoopCase{0, 0}, LoopCase{4, 4}, LoopCase{5, 0}, LoopCase{7, 2},
                                           LoopCase{-1, 4}, LoopCase{-5, 0}, LoopCase{-6, 4}, LoopCase{-12, 3},
                                           LoopCase{std::numeric_limits<int>::min(), 2}));

TEST(ExtensionsList, ClampFirstLastAndSetLoop) {
    std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(L::GetClamp(list, -3), "a");
    EXPECT_EQ(L::GetClamp(list, 99), "c");
    EXPECT_EQ(L::First(list), "a");
    EXPECT_EQ(L::Last(list), "c");
    // Index -1 wraps to slot 2, making a, b, z; the swap of slots 0 and 2 then gives z, b, a.
    L::SetLoop(list, -1, std::string("z"));
    EXPECT_EQ(list[2], "z");
    L::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"z", "b", "a"}));
}

// Size zero is the special case for wrapping, which would divide by it, and for clamping, which
// would have no valid upper index. Both must report the index error instead.
TEST(ExtensionsList, ReadsOfAnEmptyListThrowTheIndexError) {
    std::vector<int> empty;
    EXPECT_THROW(L::First(empty), std::out_of_range);
    EXPECT_THROW(L::Last(empty), std::out_of_range);
    EXPECT_THROW(L::GetLoop(empty, 0), std::out_of_range);
    EXPECT_THROW(L::GetClamp(empty, 0), std::out_of_range);
    EXPECT_THROW(L::GetRandom(empty), std::out_of_range);
    std::array<int, 0> none{};
    EXPECT_THROW(A::First(none), std::out_of_range);
}

TEST(ExtensionsList, ResizeCutsOrPads) {
    std::vector<int> list{1, 2, 3, 4};
    L::Resize(list, 2, 0);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    // The list was cut to 1, 2 before, so growing to five adds three copies of 9; the dropped 3
    // and 4 do not come back.
    L::Resize(list, 5, 9);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 9, 9, 9}));
    EXPECT_GE(list.capacity(), 5u);
}

TEST(ExtensionsArray, ResizeKeepsTheArrayOrMakesANewOne) {
    // The result is read from the return value here, unlike the list version, which changes its
    // argument.
    std::vector<int> array{1, 2, 3};
    EXPECT_EQ(A::Resize(array, 3, 0), array);
    EXPECT_EQ(A::Resize(array, 5, 7), (std::vector<int>{1, 2, 3, 7, 7}));
    EXPECT_EQ(A::Resize(array, 1, 7), (std::vector<int>{1}));
}

TEST(ExtensionsArray, GetTryGivesNullOutsideTheArray) {
    int a = 1, b = 2;
    std::vector<int*> array{&a, &b};
    EXPECT_EQ(A::GetTry(array, 1), &b);
    // Index 2 equals the size and is the first one outside. A stored null pointer would look the
    // same to the caller as a miss.
    EXPECT_EQ(A::GetTry(array, 2), nullptr);
    EXPECT_EQ(A::GetTry(array, -1), nullptr);
}

TEST(ExtensionsList, NullEmptyAndBounds) {
    std::vector<int> list{1};
    std::vector<int> empty;
    // These helpers take a pointer, so a null collection is valid input: it counts as empty, and
    // index 0 is out of bounds.
    const std::vector<int>* missing = nullptr;
    EXPECT_TRUE(L::IsNullOrEmpty(missing));
    EXPECT_TRUE(L::IsNullOrEmpty(&empty));
    EXPECT_FALSE(L::IsNullOrEmpty(&list));
    EXPECT_TRUE(L::IsOutOfBounds(missing, 0));
    EXPECT_FALSE(L::IsOutOfBounds(&list, 0));
    EXPECT_TRUE(L::IsOutOfBounds(&list, 1));
    EXPECT_TRUE(L::IsOutOfBounds(&list, -1));
}

namespace {
// Counts how often Clone was applied, so a copy made by plain assignment, which would keep 0, can
// be told from a cloned one.
struct Sheep {
    int id;
    int copies = 0;
    Sheep Clone() const { return {id, copies + 1}; }
};
}  // namespace

TEST(ExtensionsList, CloneCopiesEachElementInOrder) {
    std::vector<Sheep> flock{{1}, {2}};
    auto copy = L::Clone(flock);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[0].id, 1);
    EXPECT_EQ(copy[1].id, 2);
    EXPECT_EQ(copy[1].copies, 1);
}

class ExtensionsShuffle : public testing_support::EngineTest {};

TEST_F(ExtensionsShuffle, ArrayShuffleOfManyElementsEndsAsAPermutation) {
    // One byte per draw could never reach past 255; the wide draw can.
    std::vector<int> array(1000);
    std::iota(array.begin(), array.end(), 0);
    A::Shuffle(array);
    std::set<int> seen(array.begin(), array.end());
    // A lost or doubled element would leave fewer than 1000 distinct values.
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_EQ(*seen.rbegin(), 999);
    std::vector<int> sorted(1000);
    std::iota(sorted.begin(), sorted.end(), 0);
    // A fair shuffle returns the sorted order with chance 1 in 1000 factorial, so equality means
    // nothing was moved.
    EXPECT_NE(array, sorted);
}

// Chi-square over the 6 orders of 3 elements; 5 degrees of freedom, 30 is far past p = 1e-5.
template <class ShuffleFn>
double chiSquareOfOrders(ShuffleFn shuffle, int trials) {
    // Counts how often each order comes up. With 12000 trials 2000 are expected per order, and an
    // order seen 2100 times adds 100 * 100 / 2000 = 5 to the sum.
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < trials; ++i) {
        std::vector<int> v{0, 1, 2};
        shuffle(v);
        ++counts[v];
    }
    double expected = trials / 6.0, chi = 0;
    // An order that never comes up has no map entry and would add nothing to the sum, so the
    // number of orders is checked separately.
    EXPECT_EQ(counts.size(), 6u);
    for (auto& [order, n] : counts) chi += (n - expected) * (n - expected) / expected;
    return chi;
}

TEST_F(ExtensionsShuffle, ArrayShuffleIsUniform) {
    EXPECT_LT(chiSquareOfOrders([](std::vector<int>& v) { A::Shuffle(v); }, 12000), 30.0);
}

TEST_F(ExtensionsShuffle, ListShuffleIsUniformAndDrawsFromOneGenerator) {
    EXPECT_LT(chiSquareOfOrders([](std::vector<int>& v) { L::Shuffle(v); }, 12000), 30.0);
    // Shuffles made one right after the other differ, as they share the engine's generator.
    std::set<std::vector<int>> orders;
    // Ten elements have 3628800 orders, so 20 fair shuffles hardly ever repeat. A generator seeded
    // anew from the same value in each call would give a single order.
    for (int i = 0; i < 20; ++i) {
        std::vector<int> v(10);
        std::iota(v.begin(), v.end(), 0);
        Vantel::ExtensionsList::Shuffle(v);
        orders.insert(v);
    }
    EXPECT_GT(orders.size(), 15u);
}

TEST_F(ExtensionsShuffle, ListShuffleRepeatsWithTheEngineSeed) {
    std::vector<int> first(20), second(20);
    std::iota(first.begin(), first.end(), 0);
    second = first;
    L::Shuffle(first);
    // Restarting puts the generator back to its starting seed. Without it the second shuffle would
    // go on from where the first one stopped.
    restart();
    L::Shuffle(second);
    EXPECT_EQ(first, second);
}

TEST_F(ExtensionsShuffle, GetRandomDrawsEveryIndex) {
    std::vector<int> list{0, 1, 2, 3};
    std::set<int> seen;
    // Missing one of four indices in 200 fair draws is practically impossible, so a gap means an
    // index, such as the last, cannot be reached.
    for (int i = 0; i < 200; ++i) seen.insert(L::GetRandom(list));
    EXPECT_EQ(seen.size(), 4u);
}
