/*
 * Exercises the static Haptics interface and reads the outcome back from its record, where an
 * entry holds the preset asked for, the preset played and the time in the run. The switch, the
 * device support flag and the fallback preset decide whether a request reaches that record and in
 * which form.
 */
#include "engine/haptics/haptics.h"

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
class HapticsTest : public EngineTest {};
}  // namespace

TEST_F(HapticsTest, PresetsPlayAndAreRecordedWithTheirTime) {
    EXPECT_TRUE(Haptics::enabled());
    Haptics::play(HapticPreset::MediumImpact);
    seconds(0.5f, 0.25f);
    Haptics::play(HapticPreset::Selection);
    // The fatal check on the size comes first, because indexing an empty or short record below
    // would be undefined.
    ASSERT_EQ(Haptics::played().size(), 2u);
    EXPECT_EQ(Haptics::played()[0].played, HapticPreset::MediumImpact);
    EXPECT_FLOAT_EQ(Haptics::played()[0].time, 0.0f);
    EXPECT_EQ(Haptics::played()[1].requested, HapticPreset::Selection);
    EXPECT_FLOAT_EQ(Haptics::played()[1].time, 0.5f);
    Haptics::clearPlayed();
    EXPECT_TRUE(Haptics::played().empty());
}

TEST_F(HapticsTest, SwitchedOffPlaysNothingAndNoneIsSilent) {
    Haptics::setEnabled(false);
    Haptics::play(HapticPreset::HeavyImpact);
    EXPECT_TRUE(Haptics::played().empty());
    Haptics::setEnabled(true);
    Haptics::play(HapticPreset::None);
    EXPECT_TRUE(Haptics::played().empty());
    Haptics::play(HapticPreset::SoftImpact);
    EXPECT_EQ(Haptics::played().size(), 1u);
}

TEST_F(HapticsTest, DeviceWithoutRichHapticsPlaysTheFallback) {
    Haptics::setRichHapticsSupported(false);
    // The fallback is still None here, so the request leaves no entry. Once a fallback is set, the
    // same request is recorded with `requested` and `played` differing.
    Haptics::play(HapticPreset::Selection);
    EXPECT_TRUE(Haptics::played().empty());
    Haptics::setFallbackPreset(HapticPreset::LightImpact);
    Haptics::play(HapticPreset::Selection);
    ASSERT_EQ(Haptics::played().size(), 1u);
    EXPECT_EQ(Haptics::played()[0].requested, HapticPreset::Selection);
    EXPECT_EQ(Haptics::played()[0].played, HapticPreset::LightImpact);
}

TEST_F(HapticsTest, EachRunStartsSwitchedOnWithAnEmptyRecord) {
    Haptics::setEnabled(false);
    Haptics::setFallbackPreset(HapticPreset::RigidImpact);
    // A restart gives a fresh run, so neither the switch nor the fallback set above carries over.
    restart();
    EXPECT_TRUE(Haptics::enabled());
    EXPECT_EQ(Haptics::fallbackPreset(), HapticPreset::None);
    EXPECT_TRUE(Haptics::played().empty());
}

TEST(HapticPresetName, NamesThePresets) {
    EXPECT_EQ(hapticPresetName(HapticPreset::SoftImpact), "SoftImpact");
    EXPECT_EQ(hapticPresetName(HapticPreset::Failure), "Failure");
}
