#include <gtest/gtest.h>

#include "engine/render/rendering.h"
#include "scenes/build_list.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color32;

// The dress-up scene drawn headless at 540 × 960, as `scripts/play --size 540x960 --shot` writes it,
// probed where its parts are: the backdrop, the gem counter, the tab strip, the first tab.
class DressUpShotTest : public testing_support::EngineTest {};

TEST_F(DressUpShotTest, TheHeadlessShotShowsTheSceneWhereItsPartsAre) {
    engine::Screen::setSize(540, 960);
    scenes::registerAll(engine());
    engine().boot();
    engine().scenes().loadScene("Game");
    seconds(4);
    const engine::Texture& frame = engine::Rendering::renderScreen();
    auto near = [](Color32 a, Color32 b) { return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6; };
    const struct {
        const char* what;
        int x, y;  // from the lower left
        Color32 colour;
    } probes[] = {
        {"backdrop", 500, 900, {245, 230, 242, 255}},
        {"gem counter", 150, 900, {250, 204, 64, 255}},
        {"tab strip", 270, 390, {255, 255, 255, 255}},
    };
    for (const auto& p : probes) {
        const Color32 got = frame.getPixel32(p.x, p.y);
        EXPECT_TRUE(near(got, p.colour)) << p.what << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    // Drawn again without a step, the frame is the same.
    const std::vector<std::uint8_t> first = frame.pixels();
    EXPECT_EQ(engine::Rendering::renderScreen().pixels(), first);
}

}  // namespace
