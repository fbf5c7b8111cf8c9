/*
 * Renders a small skeleton through a camera into a 20 by 20 texture and probes pixels, so the path
 * from JSON data to drawn colour is checked as a whole. Slot order decides which attachment covers
 * another.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/skeleton/skeleton_renderer.h"
#include "support/engine_fixture.h"
#include "support/render_support.h"

namespace {

using namespace engine;
using namespace render_support;

class SkeletonDrawTest : public testing_support::EngineTest {};

TEST_F(SkeletonDrawTest, AttachmentCentresShowTheirColoursInSlotOrder) {
    // The body spans x -0.9 to -0.1 and y -0.8 to 0.8; the badge covers y 0.3 to 0.7 of it. Hence
    // the probe at y -0.3 meets the body alone and the one at 0.5 meets both.
    auto data = SkeletonData::fromJson(nlohmann::json::parse(R"({
      "bones": [{"name": "root"}],
      "slots": [
        {"name": "body", "bone": "root", "attachment": "body"},
        {"name": "badge", "bone": "root", "color": [1, 1, 1, 1], "attachment": "badge"},
        {"name": "arm", "bone": "root", "attachment": "arm"}
      ],
      "skins": [{"name": "default", "attachments": {
        "body": {"body": {"sprite": "none/body", "x": -0.5, "width": 0.8, "height": 1.6, "color": [1, 0, 0]}},
        "badge": {"badge": {"sprite": "none/badge", "x": -0.5, "y": 0.5, "width": 0.4, "height": 0.4, "color": [0, 1, 0]}},
        "arm": {"arm": {"sprite": "none/arm", "x": 0.5, "width": 0.8, "height": 0.8, "color": [0, 0, 1]}}
      }}]
    })"), "badge");
    auto target = std::make_shared<RenderTexture>(20, 20, 24);
    Camera* cam = cameraOver(target);
    auto* renderer = GameObject::create("Skeleton")->addComponent<SkeletonRenderer>();
    renderer->setSkeletonData(data);
    cam->render();
    EXPECT_EQ(probe(*target, -0.5f, -0.3f), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(probe(*target, -0.5f, 0.5f), (Color32{0, 255, 0, 255}));  // a later slot on top
    EXPECT_EQ(probe(*target, 0.5f, 0), (Color32{0, 0, 255, 255}));
    // The arm ends at y 0.4, so this probe sees the black background.
    EXPECT_EQ(probe(*target, 0.5f, 0.7f), (Color32{0, 0, 0, 255}));
}

}  // namespace
