/*
 * Pins down the text form of the event log's queries and addresses, without a server or a running
 * engine. A flat list of alternating names and values goes through ToParameters, which pairs them
 * up, and BuildParams, which joins the pairs into a query; ConvertValue encodes each value and
 * BuildUrl puts the query behind a path. The expected strings are the format the receiving service
 * reads, so a changed tag or escape is a changed protocol.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VeltoSdk/VeltoLog.h"

using Velto::KeyValues;
using Velto::LogValue;

namespace {

// Runs both steps in the order BuildUrl's callers use, so an odd-length list fails here as it
// would there.
std::string query(const KeyValues& pairs) { return VeltoLog::BuildParams(VeltoLog::ToParameters(pairs)); }

struct EncodingCase {
    const char* what;
    LogValue value;
    std::string encoded;
};

class ConvertValueTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(ConvertValueTest, EncodesTheValueWithItsTypeTag) {
    EXPECT_EQ(VeltoLog::ConvertValue(GetParam().value), GetParam().encoded);
}

// A small letter tags a single value and the capital an array, whose parts are joined by
// semicolons. Text parts are escaped one by one before joining, so the separators stay bare: "a
// b", "c&d", "e" gives _Sa%20b;c%26d;e. An empty array keeps its tag, and a lone string has none.
// Escaping works on bytes, so the two UTF-8 bytes C3 A9 give %C3%A9.
INSTANTIATE_TEST_SUITE_P(
    Types, ConvertValueTest,
    ::testing::Values(EncodingCase{"int", 3, "_i3"}, EncodingCase{"negative int", -12, "_i-12"},
                      EncodingCase{"float", 1.5f, "_f1.5"}, EncodingCase{"whole float", 2.0f, "_f2"},
                      EncodingCase{"bool true", true, "_bTrue"}, EncodingCase{"bool false", false, "_bFalse"},
                      EncodingCase{"long", std::int64_t{12345678901}, "_l12345678901"},
                      EncodingCase{"double", 0.25, "_d0.25"},
                      EncodingCase{"int array", std::vector<int>{1, 2, 3}, "_I1;2;3"},
                      EncodingCase{"float array", std::vector<float>{1.5f, 2.0f}, "_F1.5;2"},
                      EncodingCase{"bool array", std::vector<bool>{true, false}, "_BTrue;False"},
                      EncodingCase{"long array", std::vector<std::int64_t>{7, 8}, "_L7;8"},
                      EncodingCase{"double array", std::vector<double>{0.5, 3}, "_D0.5;3"},
                      EncodingCase{"empty int array", std::vector<int>{}, "_I"},
                      EncodingCase{"string array", std::vector<std::string>{"a b", "c&d", "e"}, "_Sa%20b;c%26d;e"},
                      EncodingCase{"plain string", std::string("WIN"), "WIN"},
                      EncodingCase{"string with blank and ampersand", std::string("tom & jerry"), "tom%20%26%20jerry"},
                      EncodingCase{"string with reserved characters", std::string("a/b?c=d;e#f+%"),
                                   "a%2Fb%3Fc%3Dd%3Be%23f%2B%25"},
                      EncodingCase{"unicode string", std::string("\xC3\xA9"), "%C3%A9"},
                      EncodingCase{"unreserved kept", std::string("A-z_0.9~"), "A-z_0.9~"}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // distinct, so two descriptions must not differ in punctuation alone. The cast is there
        // because isalnum is undefined for negative values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(BuildParams, JoinsPairsInOrder) {
    EXPECT_EQ(query({std::string("countPlay"), 3, std::string("state"), std::string("WIN")}), "countPlay=_i3&state=WIN");
}

// The second "a" overwrites the first one's value in place: a=1, b=5, a=2 gives a before b, with
// 2.
TEST(BuildParams, RepeatedNameKeepsItsPlaceAndTakesTheLastValue) {
    EXPECT_EQ(query({std::string("a"), 1, std::string("b"), 5, std::string("a"), 2}), "a=_i2&b=_i5");
}

// A name never gets a type tag: 7 as a name is plain "7", whereas as a value it would be _i7.
TEST(BuildParams, NamesAreTheirTextAndEscaped) {
    EXPECT_EQ(query({7, true, std::string("x&y=z"), 1}), "7=_bTrue&x%26y%3Dz=_i1");
}

// "b" has no value; the whole list is refused rather than sent without it.
TEST(BuildParams, IncompletePairsAreRefused) {
    EXPECT_THROW(query({std::string("a"), 1, std::string("b")}), std::invalid_argument);
}

TEST(BuildUrl, NoPairsGiveNoQuery) {
    EXPECT_EQ(VeltoLog::BuildUrl("https://h/log/v1", "log/t/c/log_evt", {}), "https://h/log/v1/log/t/c/log_evt");
}

TEST(BuildUrl, PairsFollowAQuestionMark) {
    EXPECT_EQ(VeltoLog::BuildUrl("https://h/log/v1", "set/t/c", VeltoLog::ToParameters({std::string("lvl"), 4})),
              "https://h/log/v1/set/t/c?lvl=_i4");
}

// The valid sample is the 23 letters a to w plus one digit; its neighbours are one character
// shorter and one longer.
TEST(ClientId, OnlyTwentyFourLowerCaseLettersAndDigitsAreValid) {
    EXPECT_TRUE(VeltoLog::IsValidClientId("abcdefghijklmnopqrstuvw0"));
    EXPECT_FALSE(VeltoLog::IsValidClientId(""));
    EXPECT_FALSE(VeltoLog::IsValidClientId("abcdefghijklmnopqrstuvw"));
    EXPECT_FALSE(VeltoLog::IsValidClientId("abcdefghijklmnopqrstuvw01"));
    EXPECT_FALSE(VeltoLog::IsValidClientId("Abcdefghijklmnopqrstuvw0"));
    EXPECT_FALSE(VeltoLog::IsValidClientId("abcdefghijklmnopqrstu/../"));
}

}  // namespace
