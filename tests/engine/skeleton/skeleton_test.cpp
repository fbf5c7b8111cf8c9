/*
 * Follows skeleton animation from JSON data to the components that draw it. Shared, immutable
 * SkeletonData describes bones, slots, skins and animations; a Skeleton holds a pose of it, and an
 * AnimationState advances tracks and writes their values into that pose. The order matters:
 * update() moves time, apply() changes the pose, and updateWorldTransform() carries bone changes
 * into world positions. The component tests run the same chain through game objects and frames,
 * and the last one loads the skeletons that ship as content.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace {

using engine::AnimationState;
using engine::Color;
using engine::Skeleton;
using engine::SkeletonData;
using engine::Skin;
using nlohmann::json;

// Two bones, two slots; skins "red" and "blue" dress the shirt slot, "hat" the hat slot.
json sampleJson() {
    // The default skin dresses the hat slot but not the shirt, which lets tests tell a fallback
    // from an empty slot. "wave" has no duration and must take it from its last key, while "blink"
    // gives 2 although its last key is at 1.5.
    return json::parse(R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 90}],
      "slots": [
        {"name": "shirt", "bone": "root", "color": [1, 1, 1], "attachment": "shirt"},
        {"name": "hat", "bone": "arm", "color": [0.5, 0.5, 0.5, 1], "attachment": "hat"}
      ],
      "skins": [
        {"name": "default", "attachments": {"hat": {"hat": {"sprite": "hat_default", "width": 2, "height": 2}}}},
        {"name": "red", "attachments": {"shirt": {"shirt": {"sprite": "shirt_red", "width": 2, "height": 4}}}},
        {"name": "blue", "attachments": {"shirt": {"shirt": {"sprite": "shirt_blue", "width": 2, "height": 4}}}},
        {"name": "hat", "attachments": {"hat": {"hat": {"sprite": "hat_cap", "width": 1, "height": 1, "color": [1, 0, 0]}}}}
      ],
      "animations": {
        "wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
        "blink": {"duration": 2, "slots": {"hat": {
            "color": [{"time": 0, "color": [1, 1, 1]}, {"time": 1, "color": [0, 0, 0], "stepped": true}, {"time": 1.5, "color": [1, 0, 0]}],
            "attachment": [{"time": 0.5, "name": null}, {"time": 1.5, "name": "hat"}]}}},
        "walk": {"duration": 0.5, "bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 2, "y": 0}]}}}
      }
    })");
}

std::shared_ptr<const SkeletonData> sample() { return SkeletonData::fromJson(sampleJson(), "sample"); }

TEST(SkeletonDataTest, ReadsBonesSlotsSkinsAndDurations) {
    auto data = sample();
    ASSERT_EQ(data->bones.size(), 2u);
    // Parents are stored as indices into bones; 0 is the root.
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_EQ(data->findSlot("hat")->color, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(data->findSlot("shirt")->attachmentName, "shirt");
    EXPECT_NE(data->findSkin("red"), nullptr);
    EXPECT_EQ(data->findSkin("green"), nullptr);
    EXPECT_FLOAT_EQ(data->findAnimation("wave")->duration, 1.0f);   // its last key
    EXPECT_FLOAT_EQ(data->findAnimation("blink")->duration, 2.0f);  // given
    EXPECT_EQ(data->findAnimation("run"), nullptr);
    EXPECT_NE(data->defaultSkin(), nullptr);
}

TEST(SkeletonDataTest, RefusesMalformedData) {
    struct Case {
        const char* what;
        const char* json;
    };
    // Each entry breaks one rule and must be refused with std::invalid_argument. A parent has to
    // be listed before its children, key times may not run backwards, and a name that refers to a
    // bone or slot must exist even where nothing is attached to it, as in the animation with an
    // empty entry for bone "a".
    const Case cases[] = {
        {"not an object", R"([1, 2])"},
        {"nameless bone", R"({"bones": [{"x": 1}]})"},
        {"parent after child", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})"},
        {"slot on unknown bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})"},
        {"duplicate slot", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}, {"name": "s", "bone": "a"}]})"},
        {"skin on unknown slot", R"({"skins": [{"name": "k", "attachments": {"nope": {"x": {}}}}]})"},
        {"bad colour", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})"},
        {"keys out of order", R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0}]}}}}})"},
        {"animated unknown bone", R"({"animations": {"m": {"bones": {"a": {}}}}})"},
        {"negative duration", R"({"animations": {"m": {"duration": -1}}})"},
    };
    for (const auto& c : cases) EXPECT_THROW(SkeletonData::fromJson(json::parse(c.json)), std::invalid_argument) << c.what;
}

TEST(SkinTest, AddingASkinReplacesEqualKeysAndKeepsTheRest) {
    auto data = sample();
    Skin merged("merged");
    merged.addSkin(*data->findSkin("red"));
    merged.addSkin(*data->findSkin("hat"));
    // An attachment's key is its slot index together with its name. "blue" has the same key as
    // "red", slot 0 and "shirt", so it replaces that entry: three skins are added but two entries
    // remain, and the later skin wins.
    merged.addSkin(*data->findSkin("blue"));
    EXPECT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged.attachment(0, "shirt")->sprite, "shirt_blue");
    EXPECT_EQ(merged.attachment(1, "hat")->sprite, "hat_cap");
    // The name exists in slot 0 but not in slot 1, so the lookup must not match on the name alone.
    EXPECT_EQ(merged.attachment(1, "shirt"), nullptr);
    EXPECT_EQ(merged.slots(), (std::vector<int>{0, 1}));
}

TEST(SkeletonTest, SkinsResolveAttachmentsWithTheDefaultSkinBehind) {
    Skeleton skeleton(sample());
    // The slot names an attachment, but neither a current skin nor the default skin provides it,
    // so it resolves to null. The hat is found in the default skin.
    EXPECT_EQ(skeleton.findSlot("shirt")->attachment(), nullptr);
    EXPECT_EQ(skeleton.findSlot("hat")->attachment()->sprite, "hat_default");
    EXPECT_TRUE(skeleton.setSkin("red"));
    EXPECT_EQ(skeleton.findSlot("shirt")->attachment()->sprite, "shirt_red");
    // "red" has no hat, so the lookup falls back to the default skin.
    EXPECT_EQ(skeleton.findSlot("hat")->attachment()->sprite, "hat_default");
    // An unknown name returns false and leaves the current skin as it was.
    EXPECT_FALSE(skeleton.setSkin("green"));
    EXPECT_EQ(skeleton.skin()->name(), "red");
    // The typed null pointer selects the overload taking a skin and removes the current one; the
    // shirt then resolves to nothing again.
    skeleton.setSkin(std::shared_ptr<const Skin>());
    EXPECT_EQ(skeleton.findSlot("shirt")->attachment(), nullptr);
}

TEST(SkeletonTest, SetupPoseResetsSlotsAndBonesSeparately) {
    Skeleton skeleton(sample());
    skeleton.findSlot("hat")->setColor(Color::red());
    skeleton.findSlot("hat")->setAttachmentName("");
    skeleton.findBone("arm")->rotation = 10;
    // Resets colour and attachment but must leave the bone's rotation at 10; that returns to 90
    // only with the separate call for bones.
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(skeleton.findSlot("hat")->color(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(skeleton.findSlot("hat")->attachmentName(), "hat");
    EXPECT_FLOAT_EQ(skeleton.findBone("arm")->rotation, 10);
    skeleton.setBonesToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.findBone("arm")->rotation, 90);
}

TEST(SkeletonTest, WorldTransformsFollowTheParents) {
    Skeleton skeleton(sample());
    skeleton.findBone("root")->x = 3;
    // World transforms are computed here and not when a bone field changes, so this call has to
    // follow the assignment to x.
    skeleton.updateWorldTransform();
    // The arm sits 1 to the right of the root and is turned a quarter.
    const auto& arm = skeleton.findBone("arm")->world();
    EXPECT_NEAR(arm.t.x, 4, 1e-5);
    // The quarter turn takes the arm's local point (1, 0) to (0, 1), which lies at (4, 1) in world
    // space.
    EXPECT_NEAR(arm.point({1, 0, 0}).y, 1, 1e-5);
}

class AnimationStateTest : public ::testing::Test {
protected:
    // Must stay the first member: the two below are initialised from it, and members are
    // initialised in order of declaration.
    std::shared_ptr<const SkeletonData> data = sample();
    Skeleton skeleton{data};
    AnimationState state{data};
};

TEST_F(AnimationStateTest, InterpolatesAndHoldsTheLastFrameWhenNotLooping) {
    auto entry = state.setAnimation(0, "wave", false);
    state.update(0.5f);
    state.apply(skeleton);
    // Rotation keys are offsets from the setup pose. Halfway through, the key angle is 45, added
    // to the arm's own 90.
    EXPECT_NEAR(skeleton.findBone("arm")->rotation, 90 + 45, 1e-4);
    state.update(2.0f);
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.findBone("arm")->rotation, 180, 1e-4);
    EXPECT_TRUE(entry->isComplete());
    // The track has run for 2.5 s, but without looping the animation time stops at the duration of
    // 1 s.
    EXPECT_FLOAT_EQ(entry->animationTime(), 1.0f);
}

TEST_F(AnimationStateTest, LoopsWrapTheTime) {
    auto entry = state.setAnimation(0, "walk", true);
    state.update(0.6f);
    state.apply(skeleton);
    // With a 0.5 s loop, 0.6 s wraps to 0.1 s. That is a fifth of the way through the move from 0
    // to 2, hence x at 0.4.
    EXPECT_NEAR(entry->animationTime(), 0.1f, 1e-5);
    EXPECT_NEAR(skeleton.findBone("root")->x, 0.4f, 1e-4);
}

TEST_F(AnimationStateTest, TimeScalesMultiply) {
    auto entry = state.setAnimation(0, "wave", false);
    state.timeScale = 0.5f;
    entry->timeScale = 0.5f;
    state.update(2.0f);
    // Both scales apply: 2 s * 0.5 * 0.5 = 0.5 s.
    EXPECT_FLOAT_EQ(entry->trackTime(), 0.5f);
}

TEST_F(AnimationStateTest, SlotKeysSetColoursAndAttachments) {
    state.setAnimation(0, "blink", false);
    state.update(0.75f);
    state.apply(skeleton);
    Color half = skeleton.findSlot("hat")->color();
    // Three quarters of the way from white to black is 0.25. The key replaces the slot's setup
    // colour of 0.5; multiplying by it would give 0.125. The attachment is gone since the null key
    // at 0.5 s.
    EXPECT_NEAR(half.r, 0.25f, 1e-4);
    EXPECT_EQ(skeleton.findSlot("hat")->attachment(), nullptr);
    state.update(0.5f);  // 1.25: the stepped key holds black
    state.apply(skeleton);
    EXPECT_EQ(skeleton.findSlot("hat")->color(), Color::black());
    state.update(0.5f);  // 1.75
    state.apply(skeleton);
    // Past the last key at 1.5 s, its red colour and the restored hat hold.
    EXPECT_EQ(skeleton.findSlot("hat")->color(), Color::red());
    EXPECT_EQ(skeleton.findSlot("hat")->attachmentName(), "hat");
}

TEST_F(AnimationStateTest, HigherTracksOverrideLowerOnes) {
    state.setAnimation(0, "wave", true);
    // Track 1 is left empty on purpose, as tracks may have gaps.
    state.setAnimation(2, "wave", false);
    state.current(2)->setTrackTime(1.0f);
    state.apply(skeleton);
    // Track 2 stands at its end and gives 90 + 90 = 180, while track 0 is still at time 0 and
    // gives 90. The higher track replaces the lower one's value instead of adding to it.
    EXPECT_NEAR(skeleton.findBone("arm")->rotation, 180, 1e-4);
    state.clearTrack(2);
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.findBone("arm")->rotation, 90, 1e-4);
    state.clearTracks();
    EXPECT_EQ(state.current(0), nullptr);
}

TEST_F(AnimationStateTest, UnknownAnimationsAndTracksThrow) {
    EXPECT_THROW(state.setAnimation(0, "fly", true), std::invalid_argument);
    EXPECT_THROW(state.setAnimation(-1, "wave", true), std::out_of_range);
    // The refused calls must not leave a half-made entry on the track.
    EXPECT_EQ(state.current(0), nullptr);
}

TEST_F(AnimationStateTest, CompleteIsRaisedOncePerEndOrLoop) {
    std::vector<std::string> completed;
    state.complete.add([&](engine::TrackEntry& e) { completed.push_back(e.animation().name); });
    state.setAnimation(0, "wave", false);
    state.setAnimation(1, "walk", true);
    state.update(0.6f);
    // After 0.6 s "walk" has finished its first 0.5 s loop and "wave" is still running.
    EXPECT_EQ(completed, (std::vector<std::string>{"walk"}));
    state.update(0.5f);  // wave ends at 1.0, walk's second loop at 1.0
    // When both complete within one update, the events come in track order: "wave" on track 0,
    // then "walk" on track 1.
    EXPECT_EQ(completed, (std::vector<std::string>{"walk", "wave", "walk"}));
    // Time moves from 1.1 s to 6.1 s, over ten ends of the 0.5 s loop, yet "walk" raises a single
    // event: there is at most one per track and update.
    state.update(5.0f);
    EXPECT_EQ(completed.size(), 4u);  // walk only; the held wave does not complete again
}

TEST_F(AnimationStateTest, AListenerMayReplaceTheTrackThatCompleted) {
    state.complete.add([&](engine::TrackEntry& e) {
        // Replaces the entry while update() is still reporting it, so update() must cope with its
        // track changing under it. The name test keeps the completions of "walk" from restarting
        // that track.
        if (e.animation().name == "wave") state.setAnimation(0, "walk", true);
    });
    state.setAnimation(0, "wave", false);
    state.update(1.5f);
    EXPECT_EQ(state.current(0)->animation().name, "walk");
}

class SkeletonRendererTest : public testing_support::EngineTest {};

TEST_F(SkeletonRendererTest, AdvancesWithScaledFrameTime) {
    auto* go = engine::GameObject::create("skeleton");
    auto* renderer = go->addComponent<engine::SkeletonRenderer>();
    renderer->startingAnimation = "walk";
    renderer->setSkeletonData(sample());
    engine::Time::setTimeScale(0.5f);
    frames(6, 0.1f);
    // Six frames of 0.1 s at half speed make 0.3 s on the track.
    EXPECT_NEAR(renderer->animationState()->current(0)->trackTime(), 0.3f, 1e-4);
    // The time scale is global, so it is put back to normal.
    engine::Time::setTimeScale(1);
}

TEST_F(SkeletonRendererTest, DrawsAttachmentsInSlotOrderWithSlotColours) {
    auto* go = engine::GameObject::create("skeleton");
    go->transform()->setPosition({10, 0, 0});
    auto* renderer = go->addComponent<engine::SkeletonRenderer>();
    // Has to be set before setSkeletonData(), which applies the starting skin at once.
    renderer->initialSkinName = "red";
    renderer->setSkeletonData(sample());
    auto drawn = renderer->drawList();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].slot, "shirt");
    EXPECT_EQ(drawn[1].slot, "hat");
    // The hat attachment has no colour of its own, so the slot's grey comes through unchanged.
    EXPECT_EQ(drawn[1].color, Color(0.5f, 0.5f, 0.5f, 1));
    // The shirt is 2 wide and 4 high around x 10, so its left edge is at 9 and its top at 2.
    // Corner 0 is on the left side and corner 2 on the top.
    EXPECT_NEAR(drawn[0].corners[0].x, 9, 1e-5);
    EXPECT_NEAR(drawn[0].corners[2].y, 2, 1e-5);
    // The shirt spans x 9..11, y -2..2; the hat at (11, 0) spans 10..12, -1..1.
    const engine::Bounds b = renderer->bounds();
    EXPECT_NEAR(b.min().x, 9, 1e-5);
    EXPECT_NEAR(b.max().x, 12, 1e-5);
    EXPECT_NEAR(b.max().y, 2, 1e-5);
}

TEST_F(SkeletonRendererTest, WithoutDataItDrawsNothing) {
    auto* go = engine::GameObject::create("empty");
    go->transform()->setPosition({1, 2, 0});
    auto* renderer = go->addComponent<engine::SkeletonRenderer>();
    step();
    EXPECT_EQ(renderer->skeleton(), nullptr);
    EXPECT_EQ(renderer->skeletonData(), nullptr);
    EXPECT_TRUE(renderer->drawList().empty());
    // With nothing to enclose, the bounds are centred on the object's own position.
    EXPECT_EQ(renderer->bounds().center, engine::Vec3(1, 2, 0));
}

TEST_F(SkeletonRendererTest, AnUnknownStartingSkinIsLoggedAndIgnored) {
    engine::Log::Capture log;
    auto* renderer = engine::GameObject::create("s")->addComponent<engine::SkeletonRenderer>();
    renderer->initialSkinName = "green";
    renderer->setSkeletonData(sample());
    // The warning is expected right after the data is set, without a frame in between, and the
    // skeleton stays without a skin.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "green"), 1);
    EXPECT_EQ(renderer->skeleton()->skin(), nullptr);
}

TEST_F(SkeletonRendererTest, BothComponentsAreFoundThroughTheSkeletonInterfaces) {
    auto* parent = engine::GameObject::create("character");
    auto* child = engine::GameObject::create("body");
    child->transform()->setParent(parent->transform());
    auto* renderer = child->addComponent<engine::SkeletonRenderer>();
    renderer->setSkeletonData(sample());
    // The search starts at the parent and must find the one renderer on the child through either
    // interface.
    EXPECT_EQ(parent->getComponentInChildren<engine::SkeletonComponent>(), renderer);
    EXPECT_EQ(parent->getComponentInChildren<engine::AnimationStateComponent>(), renderer);
}

TEST_F(SkeletonRendererTest, TheGraphicTintsWithItsColour) {
    auto* canvas = engine::GameObject::create("canvas");
    canvas->addComponent<engine::Canvas>();
    auto* go = engine::GameObject::create("portrait");
    go->transform()->setParent(canvas->transform());
    auto* graphic = go->addComponent<engine::SkeletonGraphic>();
    graphic->setColor({0.5f, 1, 1, 1});
    graphic->startingAnimation = "wave";
    // Looping would keep isComplete() from describing a held end; here 2 s run well past the 1 s
    // of "wave".
    graphic->startingLoop = false;
    graphic->setSkeletonData(sample());
    seconds(2.0f, 0.1f);
    EXPECT_TRUE(graphic->animationState()->current(0)->isComplete());
    auto drawn = graphic->drawList();
    ASSERT_EQ(drawn.size(), 1u);  // only the default hat without a skin
    // The graphic's colour multiplies the slot's: red is 0.5 * 0.5 = 0.25 and green is 1 * 0.5 =
    // 0.5.
    EXPECT_NEAR(drawn[0].color.r, 0.25f, 1e-5);
    EXPECT_NEAR(drawn[0].color.g, 0.5f, 1e-5);
}

TEST_F(SkeletonRendererTest, LoadsOurSkeletonsFromContent) {
    struct Case {
        const char* path;
        std::vector<const char*> animations;
    };
    // Lists the animations that each shipped skeleton must provide; renaming one in the content
    // makes this test fail.
    const Case cases[] = {
        {"Skeletons/character", {"Idle", "Move", "Win", "Lose", "Interact", "Happy", "Touch"}},
        {"Skeletons/box", {"open", "close", "pack1", "pack2", "pack3", "pack4"}},
        {"Skeletons/chest", {"Open"}},
        {"Skeletons/hand", {"Tap"}},
    };
    for (const auto& c : cases) {
        auto data = SkeletonData::load(c.path);
        ASSERT_NE(data, nullptr) << c.path;
        for (const char* a : c.animations) EXPECT_NE(data->findAnimation(a), nullptr) << c.path << " " << a;
        // Compares pointers, so a second load must return the same object and not an equal copy.
        EXPECT_EQ(SkeletonData::load(c.path), data);  // cached for the run
    }
    engine::Log::Capture log;
    // A missing skeleton gives null and one warning that names the path, not an exception.
    EXPECT_EQ(SkeletonData::load("Skeletons/none"), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "Skeletons/none"), 1);
}

}  // namespace
