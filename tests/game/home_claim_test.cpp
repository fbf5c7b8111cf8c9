// The home scene's claim effect: after a win the reward icons fly to the gem badge once.

#include <gtest/gtest.h>

#include "_Scripts/UI/UIClaimEffect.h"
#include "engine/core/core.h"
#include "engine/store/prefs.h"
#include "scenes/build_list.h"
#include "scenes/home_scene.h"
#include "support/engine_fixture.h"

namespace {

// A plain alias of the engine fixture, so the test below runs the whole home scene on a fresh
// engine.
class HomeClaimTest : public testing_support::EngineTest {};

TEST_F(HomeClaimTest, AfterAWinTheIconsFlyToTheGemBadgeOnce) {
    engine::Log::setEcho(false);
    // The key must be stored before the boot, as the effect looks for it when the scene starts.
    engine::Prefs::setInt(UIClaimEffect::ProgressKey, 4);
    scenes::registerAll(engine(), scenes::kHomeScene);
    engine().boot(engine().scenes().buildIndexOf(scenes::kHomeScene));
    auto* effect = engine::findObjectOfType<UIClaimEffect>();
    ASSERT_NE(effect, nullptr);
    // Icons are children of the effect only while they fly, so the peak over 360 frames is kept;
    // the final count of zero alone would pass without a flight.
    int most = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        step();
        most = std::max(most, effect->transform()->childCount());
    }
    EXPECT_GT(most, 0);
    EXPECT_EQ(effect->transform()->childCount(), 0);
    EXPECT_FALSE(engine::Prefs::hasKey(UIClaimEffect::ProgressKey));
}

}  // namespace
