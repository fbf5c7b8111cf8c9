/*
 * Checks three kinds of motion: flip books that swap sprites or textures, a damped spring, and the
 * tween parts that move, scale and fade floating text. The engine-based tests build their objects
 * on a fixture that has already booted, then advance time in steps of kDt and look at what is
 * shown. The spring tests need no engine; they check the float coefficients and the stepped
 * results, partly against a closed-form solution in doubles. The text parts add their tweens to a
 * sequence made by the test, at a share of the text's live time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Korbit/Runtime/Utilities/AnimatedSprite/UIImageAnimated.h"
#include "Korbit/Runtime/Utilities/AnimationSequence/SpringMotion.h"
#include "Korbit/Runtime/Utilities/Text/TextAnimation.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

using namespace Korbit;

namespace {
// Eight steps make one frame at the default 30 frames per second, so a frame change is caught to
// within an eighth of its length.
constexpr float kDt = 1.0f / 240.0f;

class VisualTest : public testing_support::EngineTest {
protected:
    VisualTest() {
        engine().scenes().add("UI", [] {});
        engine().boot(0);
        for (int i = 0; i < 3; ++i) {
            sprites.push_back(engine::Sprite::create(nullptr, {0, 0, 10, 10}));
            textures.push_back(std::make_shared<engine::Texture>("t" + std::to_string(i), 4, 4));
        }
    }
    // Times at which the shown frame changed, and the frames shown, over the given seconds.
    template <class Read>
    void record(float seconds, Read read, std::vector<float>& times, std::vector<int>& shown) {
        // Read before the first step, so a frame already showing is not recorded; where nothing
        // matches yet, this is -1 and frame 0 counts as a change.
        int last = read();
        for (float t = 0; t < seconds; t += kDt) {
            step(kDt);
            int now = read();
            if (now != last) {
                times.push_back(engine::Time::time());
                shown.push_back(now);
                last = now;
            }
        }
    }
    std::vector<engine::SpritePtr> sprites;
    std::vector<engine::TexturePtr> textures;
};

// The test sprites are all made with the same arguments, so they are told apart by pointer; -1
// means none of them is showing.
int indexOf(const std::vector<engine::SpritePtr>& frames, const engine::SpritePtr& s) {
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i] == s) return static_cast<int>(i);
    return -1;
}

template <class A>
A* animatedOn(engine::GameObject* go, std::function<void(A&)> configure) {
    // The component starts up when its object becomes active, so the object is switched off first;
    // otherwise the animation would be built before configure has filled in the frames.
    go->setActive(false);
    auto* a = go->addComponent<A>();
    configure(*a);
    go->setActive(true);
    return a;
}

TEST_F(VisualTest, ImageFlipBookShowsEachFrameForOneFrameTime) {
    auto* rect = engine::ui::createUIObject("Coin");
    auto* image = engine::ui::createUIObject("Art", rect)->gameObject()->addComponent<engine::Image>();
    auto* a = animatedOn<UIImageAnimated>(rect->gameObject(), [&](auto& x) { x._frames = sprites; });
    EXPECT_EQ(a->image(), image);
    std::vector<float> times;
    std::vector<int> shown;
    const float start = engine::Time::time();
    record(0.2f, [&] { return indexOf(sprites, image->sprite()); }, times, shown);
    ASSERT_EQ(shown, (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(times[0] - start, kDt, 1e-4f);
    EXPECT_NEAR(times[1] - times[0], 1.0f / 30, kDt + 1e-4f);
    EXPECT_NEAR(times[2] - times[0], 2.0f / 30, kDt + 1e-4f);
    EXPECT_NEAR(a->sequence().duration(false), 0.1f, 1e-5f);
    EXPECT_TRUE(a->sequence().isComplete());
    // Kept, not killed: enabling again starts over at frame 0.
    a->setEnabled(false);
    a->setEnabled(true);
    step(kDt);
    EXPECT_EQ(indexOf(sprites, image->sprite()), 0);
    EXPECT_TRUE(a->sequence().isPlaying());
}

TEST_F(VisualTest, DisablingPausesTheFlipBook) {
    auto* go = engine::GameObject::create("Fx");
    auto* renderer = go->addComponent<engine::SpriteRenderer>();
    auto* a = animatedOn<SpriteRendererAnimated>(go, [&](auto& x) {
        x._frames = sprites;
        x._loopCount = -1;
    });
    frames(12, kDt);
    a->setEnabled(false);
    EXPECT_FALSE(a->sequence().isPlaying());
    const int held = indexOf(sprites, renderer->sprite());
    // Forty steps are five frame times; a book of three frames still running would have moved on
    // from frame 1 to frame 0.
    frames(40, kDt);
    EXPECT_EQ(indexOf(sprites, renderer->sprite()), held);
}

TEST_F(VisualTest, LoopingFlipBooksWrapAround) {
    auto* rect = engine::ui::createUIObject("Raw");
    auto* raw = rect->gameObject()->addComponent<engine::RawImage>();
    animatedOn<UIRawImageAnimated>(rect->gameObject(), [&](auto& x) {
        x._frames = textures;
        x._fps = 10;
        x._loopCount = 2;
    });
    std::vector<float> times;
    std::vector<int> shown;
    record(1.0f, [&] {
        for (std::size_t i = 0; i < textures.size(); ++i)
            if (raw->texture() == textures[i]) return static_cast<int>(i);
        return -1;
    }, times, shown);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    // One round takes 3 / 10 s, so frame 0 comes back 0.3 s after it first appeared. Two rounds
    // end at about 0.6 s, well inside the second recorded.
    EXPECT_NEAR(times[3] - times[0], 0.3f, kDt + 1e-4f);
}

TEST_F(VisualTest, AZeroFrameRateShowsEveryFrameAtOnceAndEndsOnTheLast) {
    auto* rect = engine::ui::createUIObject("Coin");
    auto* image = rect->gameObject()->addComponent<engine::Image>();
    auto* a = animatedOn<UIImageAnimated>(rect->gameObject(), [&](auto& x) {
        x._frames = sprites;
        x._fps = 0;
    });
    step(kDt);
    EXPECT_EQ(image->sprite(), sprites[2]);
    EXPECT_TRUE(a->sequence().isComplete());
}

TEST_F(VisualTest, SetFrameOutsideTheFramesIsRefused) {
    auto* rect = engine::ui::createUIObject("Coin");
    rect->gameObject()->addComponent<engine::Image>();
    auto* a = animatedOn<UIImageAnimated>(rect->gameObject(), [&](auto& x) { x._frames = sprites; });
    EXPECT_THROW(a->SetFrame(3), std::out_of_range);
    a->SetFrame(1);
    EXPECT_EQ(a->image()->sprite(), sprites[1]);
}

// --- Spring ---

// The exact motion of x'' = -2 zeta omega x' - omega^2 (x - eq) from (x0, v0) after t.
void exact(double x0, double v0, double eq, double t, double omega, double zeta, double& x, double& v) {
    const double d = x0 - eq;
    // The solution changes form with zeta: a decaying oscillation below 1, a double root at 1, two
    // real roots above. At exactly 1 both wd and s would be zero and the other formulas would
    // divide by zero, so that case needs its own branch.
    if (zeta < 1) {
        const double wd = omega * std::sqrt(1 - zeta * zeta), e = std::exp(-zeta * omega * t);
        // b is set so that the speed at t = 0 comes out as v0: -zeta * omega * d + b * wd = v0.
        const double b = (v0 + zeta * omega * d) / wd;
        x = eq + e * (d * std::cos(wd * t) + b * std::sin(wd * t));
        v = e * ((-zeta * omega) * (d * std::cos(wd * t) + b * std::sin(wd * t)) + (-d * wd * std::sin(wd * t) + b * wd * std::cos(wd * t)));
    } else if (zeta == 1) {
        const double e = std::exp(-omega * t), b = v0 + omega * d;
        x = eq + (d + b * t) * e;
        v = (b - omega * (d + b * t)) * e;
    } else {
        const double s = omega * std::sqrt(zeta * zeta - 1);
        const double r1 = -zeta * omega - s, r2 = -zeta * omega + s;
        // c1 and c2 solve c1 + c2 = d and c1 * r1 + c2 * r2 = v0. For omega 8 and zeta 2.5 the
        // roots are about -38.3 and -1.67, so one part dies out fast and the other creeps.
        const double c1 = (v0 - r2 * d) / (r1 - r2), c2 = d - c1;
        x = eq + c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
        v = c1 * r1 * std::exp(r1 * t) + c2 * r2 * std::exp(r2 * t);
    }
}

struct SpringCase {
    const char* name;
    float zeta;
};

class SpringTest : public ::testing::TestWithParam<SpringCase> {};

TEST_P(SpringTest, SteppingFollowsTheClosedForm) {
    const float omega = 8, zeta = GetParam().zeta, dt = 1.0f / 60;
    float x = 1, v = 0.5f;
    // The coefficients are computed from dt, omega and zeta alone, so one set serves all 90 steps;
    // a different step length would need a new set.
    const auto p = SpringMotion::CalcDampedSpringMotionParams(dt, omega, zeta);
    for (int i = 1; i <= 90; ++i) {
        SpringMotion::UpdateDampedSpringMotion(x, v, 2, p);
        // Each step starts from the last result, so errors can add up; comparing every 15 steps,
        // or 0.25 s, shows drift too.
        if (i % 15 != 0) continue;
        double ex, ev;
        exact(1, 0.5, 2, i * dt, omega, zeta, ex, ev);
        EXPECT_NEAR(x, ex, 2e-4) << "step " << i;
        EXPECT_NEAR(v, ev, 2e-3) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Damping, SpringTest,
                         ::testing::Values(SpringCase{"Under", 0.3f}, SpringCase{"Critical", 1.0f}, SpringCase{"Over", 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpringEdges, ATinyFrequencyIsTheIdentityAndNegativesCountAsZero) {
    for (auto p : {SpringMotion::CalcDampedSpringMotionParams(0.1f, 0.00005f, 0.5f),
                   SpringMotion::CalcDampedSpringMotionParams(0.1f, -3, 0.5f)}) {
        EXPECT_EQ(p.posPosCoef, 1);
        EXPECT_EQ(p.posVelCoef, 0);
        EXPECT_EQ(p.velPosCoef, 0);
        EXPECT_EQ(p.velVelCoef, 1);
    }
    // No damping at all: an undamped oscillation.
    auto p = SpringMotion::CalcDampedSpringMotionParams(0.1f, 2, -1);
    EXPECT_NEAR(p.posPosCoef, std::cos(0.2f), 1e-5f);
}

TEST(SpringEdges, ARatioJustAboveOneUsesTheCriticalBranch) {
    const float dt = 0.05f, omega = 4;
    auto p = SpringMotion::CalcDampedSpringMotionParams(dt, omega, 1.00005f);
    // These match the critical branch of exact(): with d = 1 and v0 = 0 it gives x = (1 + omega *
    // dt) * e, which is f + e. Here omega * dt is 0.2, so e is about 0.819 and posPosCoef about
    // 0.982.
    const float e = std::exp(-omega * dt), t = dt * e, f = t * omega;
    EXPECT_FLOAT_EQ(p.posPosCoef, f + e);
    EXPECT_FLOAT_EQ(p.posVelCoef, t);
    EXPECT_FLOAT_EQ(p.velPosCoef, -omega * f);
    EXPECT_FLOAT_EQ(p.velVelCoef, e - f);
}

TEST(SpringEdges, VectorsMoveComponentWise) {
    engine::Vec3 x{1, -1, 3}, v{0, 1, 0};
    SpringMotion::CalcDampedSimpleHarmonicMotion(x, v, {0, 0, 0}, 0.1f, 5, 0.4f);
    float x1 = -1, v1 = 1;
    SpringMotion::CalcDampedSimpleHarmonicMotion(x1, v1, 0, 0.1f, 5, 0.4f);
    // The y components start at -1 and 1, the same as the scalar pair, and the Vec2's x repeats
    // the Vec3's z, so the checks compare overloads on equal input.
    EXPECT_FLOAT_EQ(x.y, x1);
    EXPECT_FLOAT_EQ(v.y, v1);
    engine::Vec2 x2{3, 0}, v2{};
    SpringMotion::CalcDampedSimpleHarmonicMotion(x2, v2, {0, 0}, 0.1f, 5, 0.4f);
    EXPECT_FLOAT_EQ(x2.x, x.z);
}

// --- Floating-text parts ---

class TextAnimationTest : public VisualTest {
protected:
    TextAnimationTest() {
        auto* rect = engine::ui::createUIObject("Float");
        group = rect->gameObject()->addComponent<engine::CanvasGroup>();
        label = engine::ui::createUIObject("Label", rect)->gameObject()->addComponent<engine::Text>();
        text = rect->gameObject()->addComponent<UIFloatingTextBase>();
    }
    engine::CanvasGroup* group;
    engine::Text* label;
    UIFloatingTextBase* text;
};

TEST_F(TextAnimationTest, TheTextBaseFindsItsLabelAndGroup) {
    EXPECT_EQ(text->text(), label);
    EXPECT_EQ(text->CanvasGroup(), group);
}

TEST_F(TextAnimationTest, AZeroLiveTimeGivesAShortTweenJoinedAtTheStart) {
    text->setLiveTime(0);
    TextAnimationFade fade;
    fade._durationRage = {0.5f, 1};
    engine::Sequence s = engine::tweens::sequence();
    s.appendInterval(1);
    fade.Apply(*text, s);
    // The sequence already holds a one-second interval, so an appended tween would make it longer
    // than 1; staying at 1 shows the fade was joined at the start.
    EXPECT_NEAR(s.duration(false), 1, 1e-5f);
    frames(4, kDt);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(TextAnimationTest, PartsAreInsertedAtTheirShareOfTheLiveTime) {
    text->setLiveTime(2);
    TextAnimationScale scale;
    scale._durationRage = {0.5f, 0.75f};
    scale._ease = engine::Ease::Linear;
    TextAnimationFade fade;
    fade._fadeStart = 1;
    fade._fadeEnd = 0;
    engine::Sequence s = engine::tweens::sequence();
    fade.Apply(*text, s);
    scale.Apply(*text, s);
    EXPECT_NEAR(s.duration(false), 2, 1e-5f);
    // After 216 steps, 0.9 s have passed of a 2 s fade: 1 - 0.45 = 0.55.
    frames(216, kDt);
    EXPECT_NEAR(group->alpha(), 0.55f, 0.01f);
    // Not started yet: the scale part begins at half the live time.
    EXPECT_FLOAT_EQ(text->transform()->localScale().x, 1);
    // Scale runs from 1 s to 1.5 s, which is 0.5 and 0.75 of the live time of 2. These steps reach
    // 1.25 s, halfway from the starting 0.3 to 1.
    frames(84, kDt);
    EXPECT_NEAR(text->transform()->localScale().x, 0.3f + 0.7f * 0.5f, 0.01f);
    frames(250, kDt);
    EXPECT_NEAR(text->transform()->localScale().x, 1, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0, 1e-4f);
}

TEST_F(TextAnimationTest, LocalMovesGoBetweenTheirPointsFlatUnless3D) {
    text->setLiveTime(0.5f);
    TextAnimationLocalMove flat;
    flat._startConfig.absolutePoint = {1, 1, 5};
    flat._endConfig.type = TextAnimationLocalMove::Point::Random;
    flat._endConfig.randomRadius = 2;
    engine::Sequence s = engine::tweens::sequence();
    flat.Apply(*text, s);
    step(kDt);
    // The start point has z = 5, but a move that is not 3D drops it.
    EXPECT_FLOAT_EQ(text->transform()->localPosition().z, 0);
    frames(130, kDt);
    const engine::Vec3 end = text->transform()->localPosition();
    // The end point is random, so the test can check just its bound, within 2 of the origin. 130
    // steps are 0.54 s, enough to finish the 0.5 s move.
    EXPECT_LE(end.length(), 2.0f + 1e-4f);
    EXPECT_FLOAT_EQ(end.z, 0);
}

TEST_F(TextAnimationTest, MovesFlyOutByTheirRadius) {
    text->setLiveTime(0.5f);
    text->transform()->setPosition({3, 4, 0});
    TextAnimationMove around;
    around._radius = 2;
    engine::Sequence s = engine::tweens::sequence();
    around.Apply(*text, s);
    frames(130, kDt);
    // The text ends on the circle itself, at the full radius, unlike the random local point above,
    // which may land anywhere inside its radius.
    EXPECT_NEAR(engine::Vec3::distance(text->transform()->position(), {3, 4, 0}), 2, 1e-3f);

    TextAnimationMove local;
    local._type = TextAnimationMove::MoveType::LocalMove;
    local._localConfig.startType = TextAnimationMove::MoveType::LocalMove;
    local._localConfig.startPosition = {0, 0, 0};
    local._localConfig.endType = TextAnimationMove::MoveType::RandomInCircle;
    local._localConfig.endRadius = 5;
    local._localConfig.is3D = true;
    engine::Sequence t = engine::tweens::sequence();
    local.Apply(*text, t);
    frames(130, kDt);
    const engine::Vec3 end = text->transform()->localPosition();
    EXPECT_NEAR(end.length(), 5, 1e-3f);
    // With is3D the circle lies in the plane y = 0, so the 5 units are spread over x and z.
    EXPECT_FLOAT_EQ(end.y, 0);
}

TEST_F(TextAnimationTest, TheBasePartAddsNothing) {
    text->setLiveTime(1);
    TextAnimation base;
    engine::Sequence s = engine::tweens::sequence();
    base.Apply(*text, s);
    EXPECT_FLOAT_EQ(s.duration(false), 0);
    EXPECT_EQ(base.displayName(), "");
    EXPECT_EQ(TextAnimationFade().displayName(), "Fade");
    EXPECT_EQ(TextAnimationLocalMove().displayName(), "Local Move");
    EXPECT_EQ(TextAnimationMove().displayName(), "Move");
}

}  // namespace
