/*
 * Checks when an observable value raises its events and what it stores. Listeners record what they
 * are given and what the value holds at that moment, so the recorded order shows whether the new
 * value was in place before or after each event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Korbit/Runtime/Data/CValue.h"
#include "Vantel/Runtime/Data/LValue.h"

namespace {

TEST(CValue, ChangeRaisesBeforeWithTheOldValueThenChangedWithTheNew) {
    Korbit::CValue<int> v(1);
    std::vector<std::string> seen;
    v.eventValueBeforeChange.add([&](int old) { seen.push_back("before " + std::to_string(old) + " stored " + std::to_string(v.value())); });
    v.eventValueChanged.add([&](int now) { seen.push_back("changed " + std::to_string(now) + " stored " + std::to_string(v.value())); });
    v.setValue(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"before 1 stored 1", "changed 2 stored 2"}));
}

// Covers both builds: a set that changes nothing must leave the shared counter at 0.
TEST(CValue, SettingTheHeldValueRaisesNothing) {
    Korbit::CValue<float> f(0.5f);
    Vantel::LValue<bool> b(true);
    int events = 0;
    f.eventValueBeforeChange.add([&](float) { ++events; });
    f.eventValueChanged.add([&](float) { ++events; });
    b.eventValueChanged.add([&](bool) { ++events; });
    f.setValue(0.5f);
    b.setValue(true);
    EXPECT_EQ(events, 0);
}

TEST(CValue, AListenerThatSetsTheValueAgainReentersAtOnce) {
    Korbit::CValue<int> v(0);
    std::vector<int> changed;
    v.eventValueChanged.add([&](int now) {
        changed.push_back(now);
        // The condition ends the recursion. The inner set finishes inside the outer one's event,
        // so 5 is recorded straight after 1 and remains the final value.
        if (now == 1) v.setValue(5);
    });
    v.setValue(1);
    EXPECT_EQ(changed, (std::vector<int>{1, 5}));
    EXPECT_EQ(v.value(), 5);
}

template <class V>
concept HasBeforeChange = requires(V& v) { v.eventValueBeforeChange; };

enum class Slot { Hat = 0, Shoes = 3 };

TEST(LValue, HasOnlyTheChangedEvent) {
    static_assert(!HasBeforeChange<Vantel::LValue<int>>);
    static_assert(HasBeforeChange<Korbit::CValue<int>>);
    Vantel::LValue<Slot> slot(Slot::Hat);
    std::vector<Slot> seen;
    slot.eventValueChanged.add([&](Slot s) { seen.push_back(s); });
    slot.setValue(Slot::Shoes);
    // A repeat of the held value, so the list must still have one entry.
    slot.setValue(Slot::Shoes);
    EXPECT_EQ(seen, (std::vector<Slot>{Slot::Shoes}));
}

TEST(CValue, StoresOnlyItsValue) {
    Korbit::CValue<int> v(3);
    // A listener is attached to show that it leaves no trace in the JSON.
    v.eventValueChanged.add([](int) {});
    nlohmann::json j = v;
    EXPECT_EQ(j, nlohmann::json({{"_value", 3}}));
    j["_value"] = 9;
    j.get_to(v);
    EXPECT_EQ(v.value(), 9);
}

}  // namespace
