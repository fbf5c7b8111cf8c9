// The id-list and placed-prop texts of the data store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_Scripts/System/DataManager.h"

namespace {

struct IdListCase {
    std::string text;
    std::vector<int> ids;
};

class IdListReading : public ::testing::TestWithParam<IdListCase> {};

TEST_P(IdListReading, DropsEmptyAndNonIntegerParts) {
    EXPECT_EQ(DataManager::ConvertStringToList(GetParam().text), GetParam().ids);
}

// Parts are judged one by one, so a bad one does not cost its neighbours: "3//x/5/" splits into 3,
// nothing, x, 5, nothing and keeps 3 and 5. 2.5 is dropped whole instead of being cut to 2, and
// 99999999999 is dropped because it does not fit an int. The last part counts even without a
// closing slash, as in "4/2".
INSTANTIATE_TEST_SUITE_P(Texts, IdListReading,
                         ::testing::Values(IdListCase{"3//x/5/", {3, 5}}, IdListCase{"0/3/7/", {0, 3, 7}},
                                           IdListCase{"/", {}}, IdListCase{"", {}}, IdListCase{"0/", {0}},
                                           IdListCase{"4/2", {4, 2}}, IdListCase{"-1/2.5/9/", {-1, 9}},
                                           IdListCase{"99999999999/1/", {1}}));

TEST(IdListWriting, JoinsWithATrailingSlash) {
    EXPECT_EQ(DataManager::ConvertListToString({0, 3, 7}), "0/3/7/");
    // No ids are written as a lone slash, not as an empty text; reading that back must give no ids
    // again.
    EXPECT_EQ(DataManager::ConvertListToString({}), "/");
    EXPECT_TRUE(DataManager::ConvertStringToList(DataManager::ConvertListToString({})).empty());
}

TEST(PlacedPropText, ParsesSixParts) {
    const auto p = DataManager::ParsePlacedProp("12+1705+1+(3.250, -1.500, 0.000)");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, 12);
    EXPECT_EQ(p->sortingOrder, 1705);
    EXPECT_EQ(p->side, 1);
    EXPECT_FLOAT_EQ(p->position.x, 3.25f);
    EXPECT_FLOAT_EQ(p->position.y, -1.5f);
    EXPECT_FLOAT_EQ(p->position.z, 0.0f);
}

TEST(PlacedPropText, SkipsTextsWithoutExactlySixNumbers) {
    // The first text holds five numbers and the second seven; the last two have six places, but
    // one of them is not a number.
    for (const char* text : {"12+1705+(3.250, -1.500, 0.000)", "12+1705+1+2+(3.250, -1.500, 0.000)", "",
                             "12+1705+x+(3.250, -1.500, 0.000)", "12+1705+1+(3.250, y, 0.000)"})
        EXPECT_FALSE(DataManager::ParsePlacedProp(text)) << text;
}

TEST(PlacedPropText, WritesThreeDecimalsAndReadsItBack) {
    // 1.23456 is rounded to 1.235 when written, so the value read back is compared with the
    // rounded one.
    DataManager::PlacedProp p{3, 320, 2, {-0.5f, 1.23456f, 0.0f}};
    const auto text = DataManager::FormatPlacedProp(p);
    EXPECT_EQ(text, "3+320+2+(-0.500, 1.235, 0.000)");
    const auto back = DataManager::ParsePlacedProp(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->side, 2);
    EXPECT_FLOAT_EQ(back->position.y, 1.235f);
}

}  // namespace
