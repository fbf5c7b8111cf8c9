/*
 * Checks the Animator's state playback and cross-fades, and the ParticleSystem's cycle of playing,
 * stopping, pausing and looping. Both move forward only when the fixture advances engine time, so
 * the expected values follow from frame count times frame length. The animator tests share one
 * small controller, while the particle tests build their objects on the plain engine fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

// The first state listed is the one an Animator enters by default. Only "Idle" loops; the two
// fades leave the flag out and hold their last frame.
std::shared_ptr<AnimatorController> curtain() {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Idle", {"Idle", 1.0f, true}}, {"FadeIn", {"FadeIn", 0.5f}}, {"FadeOut", {"FadeOut", 0.25f}}};
    return c;
}

class AnimatorTest : public EngineTest {
protected:
    Animator* make() {
        auto* a = GameObject::create("curtain")->addComponent<Animator>();
        a->setController(curtain());
        return a;
    }
};

TEST_F(AnimatorTest, EntersTheDefaultStateAndListsClips) {
    Animator* a = make();
    EXPECT_EQ(a->currentState(), "Idle");
    auto clips = a->controller()->animationClips();
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[1].name, "FadeIn");
    EXPECT_FLOAT_EQ(clips[1].length, 0.5f);
}

TEST_F(AnimatorTest, PlaysAStateAtASpeed) {
    Animator* a = make();
    a->setSpeed(2.5f);  // the 0.5 s clip in 0.2 s
    a->play("FadeIn");
    // Six frames are 0.12 s, or 0.3 s of clip time at speed 2.5, which is 0.6 of the 0.5 s clip.
    // Ten more would reach 1.6 without the hold at the end.
    frames(6, 0.02f);
    EXPECT_NEAR(a->currentNormalizedTime(), 0.6f, 1e-4f);
    frames(10, 0.02f);
    EXPECT_FLOAT_EQ(a->currentNormalizedTime(), 1.0f);  // a clip that does not loop holds its end
}

TEST_F(AnimatorTest, CrossFadesOverTime) {
    Animator* a = make();
    a->crossFadeInFixedTime("FadeOut", 0.1f);
    EXPECT_TRUE(a->isInTransition());
    EXPECT_EQ(a->nextState(), "FadeOut");
    // After 0.08 s of the 0.1 s fade the old state is still current; the fifth frame completes it.
    frames(4, 0.02f);
    EXPECT_EQ(a->currentState(), "Idle");
    frames(1, 0.02f);
    EXPECT_FALSE(a->isInTransition());
    EXPECT_EQ(a->currentState(), "FadeOut");
    // A fade of zero length switches at once, without waiting for a frame.
    a->crossFade("Idle", 0);
    EXPECT_EQ(a->currentState(), "Idle");
}

TEST_F(AnimatorTest, UnknownStatesWarnAndChangeNothing) {
    Animator* a = make();
    Log::Capture log;
    a->play("Open");
    a->crossFade("Close", 0.2f);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_EQ(log.count(LogLevel::Warning, "'Open'"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "'Close'"), 1);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    Animator* a = make();
    a->play("FadeIn");
    Time::setTimeScale(0);
    step(0.1f);
    EXPECT_FLOAT_EQ(a->currentNormalizedTime(), 0.0f);
    a->setUpdateMode(AnimatorUpdateMode::UnscaledTime);
    step(0.1f);
    // Only the second step counts: 0.1 s of 0.5 s is 0.2. Time spent paused is not made up.
    EXPECT_NEAR(a->currentNormalizedTime(), 0.2f, 1e-4f);
}

using ParticleTest = EngineTest;

TEST_F(ParticleTest, AOneShotEffectPlaysForItsDurationAndLifetime) {
    auto* p = GameObject::create("fx")->addComponent<ParticleSystem>();
    p->setLoop(false);
    p->setDuration(1);
    p->setStartLifetime(0.5f);
    EXPECT_TRUE(p->isPlaying());  // plays on awake
    // Emission ends at 1 s, but particles may live 0.5 s longer, so the effect still counts as
    // playing. By 1.6 s the last one is gone.
    seconds(1.0f, 0.1f);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(p->isEmitting());
    seconds(0.6f, 0.1f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->isAlive());
    p->play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FLOAT_EQ(p->time(), 0);
}

TEST_F(ParticleTest, StopLetsParticlesDieAndReachesChildren) {
    auto* root = GameObject::create("fx");
    auto* p = root->addComponent<ParticleSystem>();
    p->setPlayOnAwake(false);
    auto* child = GameObject::create("sparks");
    child->transform()->setParent(root->transform());
    auto* c = child->addComponent<ParticleSystem>();
    c->setPlayOnAwake(false);
    c->setStartLifetime(0.3f);
    p->stopAndClear();  // both started on creation, before the flags were set
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(c->isAlive());
    p->play();
    EXPECT_TRUE(c->isPlaying());
    step(0.1f);
    p->stop();
    EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(c->isAlive());
    // The 0.4 s outlasts the child's 0.3 s particle lifetime.
    seconds(0.4f, 0.1f);
    EXPECT_FALSE(c->isAlive());
    // Passing false starts this system alone and leaves its children stopped.
    p->play(false);
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(ParticleTest, PauseHoldsTimeAndALoopWraps) {
    auto* p = GameObject::create("fx")->addComponent<ParticleSystem>();
    p->setDuration(1);
    seconds(1.5f, 0.1f);
    // Looping is the default, so 1.5 s into a 1 s duration reads 0.5.
    EXPECT_NEAR(p->time(), 0.5f, 1e-3f);
    p->pause();
    EXPECT_TRUE(p->isPaused());
    seconds(1, 0.1f);
    EXPECT_NEAR(p->time(), 0.5f, 1e-3f);
    p->play();
    EXPECT_TRUE(p->isPlaying());
}

}  // namespace
