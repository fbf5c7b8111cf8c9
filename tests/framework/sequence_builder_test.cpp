/*
 * Builds animation sequences from lists of steps and checks their length, the values they give
 * frame by frame, and how they react to being enabled, disabled, restarted and destroyed. A test
 * fills the component's step list while its object is inactive, then either asks for sequence(),
 * which builds on demand, or calls play() and steps frames. Building reads the object's current
 * values and leaves the object at the end values, so start values have to be set beforehand. The
 * last tests fill the same step list from JSON.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Utilities/AnimationSequence/AnimationSequence.h"
#include "Korbit/Runtime/Utilities/AnimationSequence/AnimationSequenceStep.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

using namespace Korbit;
using engine::Vec3;

namespace {
// A power of two, so 16, 32 and 64 frames are exactly 0.25, 0.5 and 1 s; the checks in
// mid-animation rely on landing on those moments.
constexpr float kDt = 1.0f / 64.0f;

// S has to be named by the caller, since it cannot be deduced from a lambda passed as a
// std::function. Without a configure function the step keeps its defaults.
template <class S>
std::shared_ptr<S> make(std::function<void(S&)> configure = nullptr) {
    auto s = std::make_shared<S>();
    if (configure) configure(*s);
    return s;
}

// The duration turns into a speed in units per second when a test sets _isSpeedBased on the
// result.
std::shared_ptr<AnimationSequenceStepTransformMove> move(Vec3 value, float duration, bool relative = false) {
    return make<AnimationSequenceStepTransformMove>([=](auto& s) {
        s._value = value;
        s._duration = duration;
        s._relative = relative;
    });
}

std::shared_ptr<AnimationSequenceStepInterval> interval(float duration) {
    return make<AnimationSequenceStepInterval>([=](auto& s) { s._duration = duration; });
}

class SequenceTest : public testing_support::EngineTest {
public:
    // The object is switched off before the AnimationSequence is added, so that the component does
    // not start with an empty step list. The tests set the steps and flags first and then call
    // play(), which activates the object.
    SequenceTest() {
        engine().scenes().add("UI", [] {});
        engine().boot(0);
        rect = engine::ui::createUIObject("Animated");
        rect->gameObject()->setActive(false);
        group = rect->gameObject()->addComponent<engine::CanvasGroup>();
        image = rect->gameObject()->addComponent<engine::Image>();
        anim = rect->gameObject()->addComponent<AnimationSequence>();
    }
    void play() { rect->gameObject()->setActive(true); }
    engine::Transform* tf() { return rect; }

    engine::RectTransform* rect;
    engine::CanvasGroup* group;
    engine::Image* image;
    AnimationSequence* anim;
};

// --- Timing ---

struct TimingCase {
    // One row of the timing table: setUp prepares the object and its steps on the fixture, and
    // duration is the expected length in seconds of a single loop. The name becomes part of the
    // test's name, so it must be unique and made of letters, digits or underscores.
    const char* name;
    std::function<void(SequenceTest&)> setUp;
    float duration;
};

class SequenceTimingTest : public SequenceTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SequenceTimingTest, OneLoopLasts) {
    // The setup has to come first: sequence() builds from the steps and object values it finds at
    // that moment. The object is never activated, so the length is checked without playing a
    // frame.
    GetParam().setUp(*this);
    EXPECT_NEAR(anim->sequence().duration(false), GetParam().duration, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SequenceTimingTest,
    ::testing::Values(
        TimingCase{"MoveScaleJoinedThenInterval",
                   [](SequenceTest& t) {
                       // The joined scale runs beside the move and ends earlier, so the pair takes
                       // 1 s; the interval is appended after the longer one, giving 1 + 0.5 = 1.5
                       // s.
                       t.anim->_steps = {move({1, 0, 0}, 1), make<AnimationSequenceStepTransformScale>([](auto& s) {
                                             s._value = {2, 2, 2};
                                             s._duration = 0.5f;
                                             s._addType = AnimationSequenceStep::AddType::Join;
                                         }),
                                         interval(0.5f)};
                   },
                   1.5f},
        TimingCase{"InsertedLater",
                   [](SequenceTest& t) {
                       // Inserted at 2 s and lasting 1 s, it ends at 3 s. The gap after the first
                       // move, from 0.5 s to 2 s, counts towards the length.
                       auto late = move({0, 1, 0}, 1);
                       late->_addType = AnimationSequenceStep::AddType::Insert;
                       late->_insertTime = 2;
                       t.anim->_steps = {move({1, 0, 0}, 0.5f), late};
                   },
                   3.0f},
        TimingCase{"SpeedBasedMove",
                   [](SequenceTest& t) {
                       // 6 units at 2 units per second take 3 s.
                       auto s = move({6, 0, 0}, 2);
                       s->_isSpeedBased = true;
                       t.anim->_steps = {s};
                   },
                   3.0f},
        TimingCase{"SpeedBasedRelativeMoveByItsOwnLength",
                   [](SequenceTest& t) {
                       // A relative value is itself the way to go: (3, 4, 0) is 5 units long,
                       // which takes 1 s at speed 5. The start at (10, 10, 0) would give about 9.2
                       // units if the value were read as a position.
                       t.tf()->setLocalPosition({10, 10, 0});
                       auto s = move({3, 4, 0}, 5, true);
                       s->_isSpeedBased = true;
                       t.anim->_steps = {s};
                   },
                   1.0f},
        TimingCase{"SpeedBasedMoveToATarget",
                   [](SequenceTest& t) {
                       // With a target the distance is measured to the target's position, 8 units
                       // at speed 4, and the value of 100 is not used.
                       auto* other = engine::GameObject::create("Target")->transform();
                       other->setLocalPosition({0, 8, 0});
                       auto s = move({100, 0, 0}, 4);
                       s->_isSpeedBased = true;
                       s->_isUseTarget = true;
                       s->_target = other;
                       t.anim->_steps = {s};
                   },
                   2.0f},
        TimingCase{"SpeedBasedFade",
                   [](SequenceTest& t) {
                       // The way is counted from the current alpha: (1 - 0.2) / 0.4 = 2 s.
                       t.group->setAlpha(0.2f);
                       t.anim->_steps = {make<AnimationSequenceStepCanvasGroup>([](auto& s) {
                           s._value = 1;
                           s._duration = 0.4f;
                           s._isSpeedBased = true;
                       })};
                   },
                   2.0f},
        TimingCase{"SpeedBasedColourByRgbaDistance",
                   [](SequenceTest& t) {
                       // Blue and alpha each change by 1, so the distance is the square root of 2,
                       // and at speed 0.5 that takes twice as many seconds.
                       t.image->setColor({1, 1, 1, 1});
                       t.anim->_steps = {make<AnimationSequenceStepGraphicColor>([](auto& s) {
                           s._value = {1, 1, 0, 0};
                           s._duration = 0.5f;
                           s._isSpeedBased = true;
                       })};
                   },
                   2.0f * 1.41421356f},
        TimingCase{"SpeedBasedRotationFromZero",
                   [](SequenceTest& t) {
                       // 90 degrees at 45 degrees per second.
                       t.anim->_steps = {make<AnimationSequenceStepTransformRotate>([](auto& s) {
                           s._value = {0, 0, 90};
                           s._duration = 45;
                           s._isSpeedBased = true;
                       })};
                   },
                   2.0f},
        TimingCase{"SpeedBasedRotationTheShortWay",
                   [](SequenceTest& t) {
                       // From 350 to 10 degrees is 20 degrees across zero, which takes 2 s at
                       // speed 10. Going back through 180 would be 340 degrees and take 34 s.
                       t.tf()->setLocalEulerAngles({0, 0, 350});
                       t.anim->_steps = {make<AnimationSequenceStepTransformRotate>([](auto& s) {
                           s._value = {0, 0, 10};
                           s._duration = 10;
                           s._isSpeedBased = true;
                       })};
                   },
                   2.0f},
        TimingCase{"SpeedBasedAnchorPos3DInThreeAxes",
                   [](SequenceTest& t) {
                       // The third axis counts: (0, 3, 4) is 5 units long and takes 1 s, while the
                       // first two axes alone would give 0.6 s.
                       t.anim->_steps = {make<AnimationSequenceStepRectTransformAnchorPos3D>([](auto& s) {
                           s._value = {0, 3, 4};
                           s._duration = 5;
                           s._isSpeedBased = true;
                       })};
                   },
                   1.0f},
        TimingCase{"ZeroSpeedFinishesAtOnce",
                   [](SequenceTest& t) {
                       // A speed of zero gives a step without length instead of dividing 6 by 0,
                       // so only the interval is left to count.
                       auto s = move({6, 0, 0}, 0);
                       s->_isSpeedBased = true;
                       t.anim->_steps = {s, interval(0.25f)};
                   },
                   0.25f},
        TimingCase{"CallbacksTakeNoTime",
                   [](SequenceTest& t) {
                       // The first callback is appended at 0 s, and the second is inserted at 0.25
                       // s, inside the interval. Neither one moves the end beyond 0.5 s.
                       t.anim->_steps = {make<AnimationSequenceStepCallback>(), interval(0.5f),
                                         make<AnimationSequenceStepCallback>([](auto& s) {
                                             s._isInserted = true;
                                             s._insertTime = 0.25f;
                                         })};
                   },
                   0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Playing ---

TEST_F(SequenceTest, MoveAndScaleJoinedPlayTogetherThenTheIntervalWaits) {
    // No duration is set, so the step's default of 1 s applies, and the scale is halfway at 1.5
    // when the move is halfway at 2.
    auto scale = make<AnimationSequenceStepTransformScale>([](auto& s) {
        s._value = {2, 2, 2};
        s._addType = AnimationSequenceStep::AddType::Join;
    });
    anim->_steps = {move({4, 0, 0}, 1), scale, interval(0.5f)};
    play();
    frames(32, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 2, 1e-3f);
    EXPECT_NEAR(tf()->localScale().x, 1.5f, 1e-3f);
    frames(32, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 4, 1e-4f);
    EXPECT_NEAR(tf()->localScale().x, 2, 1e-4f);
    // Both tweens are finished after 1 s, but the interval keeps the sequence running until 1.5 s,
    // so it is neither complete nor killed yet.
    EXPECT_TRUE(anim->sequence().isActive());
    EXPECT_FALSE(anim->sequence().isComplete());
}

TEST_F(SequenceTest, RelativeMovesContinueFromEachOther) {
    tf()->setLocalPosition({2, 0, 0});
    // The second step starts where the first one ends: x goes from 2 to 3 and then from 3 to 4. If
    // both were measured from the position at the build, the object would end at 3.
    anim->_steps = {move({1, 0, 0}, 1, true), move({1, 0, 0}, 1, true)};
    play();
    frames(32, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 2.5f, 1e-3f);
    frames(32, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 3, 1e-3f);
    frames(32, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 3.5f, 1e-3f);
    // One frame more than the half second that is left, so the playhead is past the end when the
    // final value is checked.
    frames(33, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 4, 1e-4f);
}

TEST_F(SequenceTest, TheObjectStandsAtTheEndValueRightAfterTheBuild) {
    anim->_steps = {move({5, 0, 0}, 1)};
    // No frame is played: the build itself puts the object at 5. Code that reads the position
    // between the build and the first update gets the end value, not the start value.
    anim->InitSequence();
    EXPECT_FLOAT_EQ(tf()->localPosition().x, 5);
}

TEST_F(SequenceTest, CallbacksFireWhenThePlayheadReachesThem) {
    std::vector<float> at;
    auto appended = make<AnimationSequenceStepCallback>();
    appended->_callback.add([&] { at.push_back(engine::Time::time()); });
    auto inserted = make<AnimationSequenceStepCallback>([](auto& s) {
        s._isInserted = true;
        s._insertTime = 0.25f;
    });
    // Stored as a negative time, so the two callbacks can be told apart in the one list.
    inserted->_callback.add([&] { at.push_back(-engine::Time::time()); });
    anim->_steps = {interval(0.5f), appended, inserted};
    play();
    frames(40, kDt);
    ASSERT_EQ(at.size(), 2u);
    // The inserted callback fires first although it is last in the step list: its place is its
    // insert time, not its position among the steps.
    EXPECT_NEAR(-at[0], 0.25f, kDt + 1e-4f);
    EXPECT_NEAR(at[1], 0.5f, kDt + 1e-4f);
}

TEST_F(SequenceTest, AnAutoKilledSequenceIsBuiltAgainFromTheValuesOfThatMoment) {
    anim->_steps = {move({1, 0, 0}, 0.25f, true)};
    play();
    // The 0.25 s move needs 16 frames; the extra ones make sure that it has completed and been
    // killed.
    frames(20, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 1, 1e-4f);
    // Killed when it completed; the next access builds from x = 1.
    engine::Sequence again = anim->sequence();
    // The relative move now runs from 1 to 2, and the build has already put the object at that
    // end.
    EXPECT_FLOAT_EQ(tf()->localPosition().x, 2);
    frames(20, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 2, 1e-4f);
    EXPECT_FALSE(again.isActive());
}

TEST_F(SequenceTest, WithoutAutoKillTheSequenceStaysForRestart) {
    // Without this, completing would kill the sequence, and the sequence() call below would answer
    // a newly built one instead of the completed one.
    anim->_isAutoKill = false;
    anim->_steps = {move({3, 0, 0}, 0.25f)};
    play();
    frames(20, kDt);
    EXPECT_TRUE(anim->sequence().isComplete());
    anim->Restart();
    // Restart puts the start value back at once, before a frame has run.
    EXPECT_NEAR(tf()->localPosition().x, 0, 1e-4f);
    frames(20, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 3, 1e-4f);
}

TEST_F(SequenceTest, SequenceSettingsApplyToTheWhole) {
    anim->_steps = {move({1, 0, 0}, 0.5f)};
    anim->_loopCount = 3;
    anim->_loopType = engine::LoopType::Yoyo;
    anim->_delay = 0.25f;
    anim->_isIndependentUpdate = true;
    play();
    // Three loops of 0.5 s; the delay of 0.25 s is not part of the duration.
    EXPECT_NEAR(anim->sequence().duration(true), 1.5f, 1e-4f);
    // Scaled time stops here. The sequence goes on only because _isIndependentUpdate is set.
    engine::Time::setTimeScale(0);
    frames(16, kDt);
    // Still in the delay: the build left the object at the step's end value.
    EXPECT_NEAR(tf()->localPosition().x, 1, 1e-4f);
    // The first 16 frames used up the delay. These are the first 0.25 s of a 0.5 s loop, and since
    // Yoyo starts with a forward run, the object is halfway at 0.5.
    frames(16, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 0.5f, 1e-3f);
}

// --- Enable and disable flags ---

TEST_F(SequenceTest, PauseOnDisableAndPlayForwardOnEnableResume) {
    anim->_isAutoKill = false;
    anim->_actionOnDisable = AnimationSequence::ActionOnDisable::Pause;
    anim->_actionOnEnable = AnimationSequence::ActionOnEnable::PlayFoward;
    anim->_steps = {move({4, 0, 0}, 1)};
    play();
    frames(16, kDt);
    // A quarter of the 4 units is done. Pausing keeps the playhead there, so the 16 frames while
    // disabled change nothing and the next 16 after enabling bring the object from 1 to 2.
    anim->setEnabled(false);
    const float paused = tf()->localPosition().x;
    EXPECT_NEAR(paused, 1, 1e-3f);
    frames(16, kDt);
    EXPECT_FLOAT_EQ(tf()->localPosition().x, paused);
    anim->setEnabled(true);
    frames(16, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 2, 1e-3f);
}

TEST_F(SequenceTest, KillOnDisableBuildsAgainOnTheNextEnable) {
    anim->_actionOnDisable = AnimationSequence::ActionOnDisable::Kill;
    anim->_steps = {move({1, 0, 0}, 1, true)};
    play();
    frames(32, kDt);
    // Kept so that the killed sequence can be compared with the one that the next enable builds.
    engine::Sequence first = anim->sequence();
    anim->setEnabled(false);
    EXPECT_FALSE(first.isActive());
    // Killing leaves the object where it was, without finishing or rewinding the move. The
    // relative step is then built from 0.5, so the second run ends at 1.5.
    EXPECT_NEAR(tf()->localPosition().x, 0.5f, 1e-3f);
    anim->setEnabled(true);
    EXPECT_FALSE(anim->sequence() == first);
    frames(70, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 1.5f, 1e-3f);
}

TEST_F(SequenceTest, RestartOnEnablePlaysFromTheStartEachTime) {
    anim->_isAutoKill = false;
    anim->_actionOnEnable = AnimationSequence::ActionOnEnable::Restart;
    anim->_steps = {move({2, 0, 0}, 1)};
    play();
    // Three quarters of the move are done before the object is disabled, so a sequence that merely
    // resumed would stand near 1.5 and not at 0.
    frames(48, kDt);
    anim->setEnabled(false);
    anim->setEnabled(true);
    EXPECT_NEAR(tf()->localPosition().x, 0, 1e-4f);
    frames(32, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 1, 1e-3f);
}

TEST_F(SequenceTest, CompleteThenPlayBackwardsRunsTheSequenceInReverse) {
    anim->_isAutoKill = false;
    // The flags are combined: Complete takes the playhead to the end, which gives PlayBackwards a
    // whole sequence to run back through. Auto-kill has to be off, or reaching the end would kill
    // the sequence.
    anim->_actionOnEnable = AnimationSequence::ActionOnEnable::Complete | AnimationSequence::ActionOnEnable::PlayBackwards;
    anim->_steps = {move({2, 0, 0}, 1)};
    play();
    EXPECT_NEAR(tf()->localPosition().x, 2, 1e-4f);
    frames(32, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 1, 1e-3f);
    frames(40, kDt);
    EXPECT_NEAR(tf()->localPosition().x, 0, 1e-4f);
}

TEST_F(SequenceTest, DestroyingTheComponentKillsTheSequence) {
    anim->_steps = {move({2, 0, 0}, 1)};
    play();
    // Stays usable for the isActive() check after the component is gone.
    engine::Sequence s = anim->sequence();
    engine::destroy(rect->gameObject());
    step(kDt);
    EXPECT_FALSE(s.isActive());
}

// --- Steps ---

TEST_F(SequenceTest, StepsActOnAnotherObjectWhenNotSelf) {
    auto* other = engine::GameObject::create("Other")->transform();
    auto s = move({0, 3, 0}, 0.5f);
    s->_isSelf = false;
    s->_owner = other;
    anim->_steps = {s};
    play();
    frames(40, kDt);
    EXPECT_NEAR(other->localPosition().y, 3, 1e-4f);
    EXPECT_FLOAT_EQ(tf()->localPosition().y, 0);
}

TEST_F(SequenceTest, AMissingObjectIsAConfigurationError) {
    auto s = move({0, 3, 0}, 0.5f);
    s->_isSelf = false;
    // The owner is not set. The error comes when the tween is built, so a step can be set up
    // incompletely without a complaint until then.
    EXPECT_THROW(s->GetTween(*anim), engine::NullReferenceError);
    auto t = move({0, 3, 0}, 0.5f);
    t->_isUseTarget = true;
    EXPECT_THROW(t->GetTween(*anim), engine::NullReferenceError);
}

TEST_F(SequenceTest, EachKindOfStepDrivesItsValue) {
    group->setAlpha(1);
    // The durations are left at 1 s and the other three steps join this one, so after 32 frames
    // each value is halfway.
    auto fade = make<AnimationSequenceStepCanvasGroup>([](auto& s) { s._value = 0; });
    auto color = make<AnimationSequenceStepGraphicColor>([](auto& s) {
        s._value = {1, 0, 0, 1};
        s._addType = AnimationSequenceStep::AddType::Join;
    });
    auto anchor = make<AnimationSequenceStepRectTransformAnchorPos>([](auto& s) {
        // The anchored position has two axes, so the 99 goes nowhere. With snapping the values
        // stay whole, which lets the 5 below be compared exactly.
        s._value = {10, 20, 99};
        s._addType = AnimationSequenceStep::AddType::Join;
        s._snapping = true;
    });
    auto rotate = make<AnimationSequenceStepTransformRotate>([](auto& s) {
        s._value = {0, 0, 90};
        s._addType = AnimationSequenceStep::AddType::Join;
    });
    anim->_steps = {fade, color, anchor, rotate};
    play();
    frames(32, kDt);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(image->color().g, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 5);
    EXPECT_NEAR(tf()->localEulerAngles().z, 45, 1e-2f);
    frames(40, kDt);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vec2{10, 20}));
    EXPECT_NEAR(tf()->localEulerAngles().z, 90, 1e-3f);
}

TEST_F(SequenceTest, AddModesTurnByTheAmountAboutTheObjectsAxes) {
    tf()->setLocalEulerAngles({0, 0, 30});
    // In this mode the value is an amount to turn by, not an angle to reach. The turn is therefore
    // 90 degrees, or 2 s at 45 degrees per second, and goes from 30 over 75 to 120. Turning to 90
    // would be only 60 degrees.
    auto rotate = make<AnimationSequenceStepTransformRotate>([](auto& s) {
        s._value = {0, 0, 90};
        s._rotateMode = engine::RotateMode::LocalAxisAdd;
        s._isSpeedBased = true;
        s._duration = 45;
    });
    anim->_steps = {rotate};
    play();
    EXPECT_NEAR(anim->sequence().duration(false), 2, 1e-4f);
    frames(64, kDt);
    EXPECT_NEAR(tf()->localEulerAngles().z, 75, 1e-2f);
    frames(70, kDt);
    EXPECT_NEAR(tf()->localEulerAngles().z, 120, 1e-2f);
}

TEST_F(SequenceTest, TheResetTweenRestoresTheValueOfItsBuild) {
    tf()->setLocalPosition({7, 0, 0});
    auto s = move({1, 0, 0}, 1);
    // The tween remembers the position at this moment, 7, and not the step's value of 1. Moving
    // the object to 3 afterwards shows that the next frame really writes the remembered value
    // back.
    engine::Tween reset = s->GetResetTween(*anim);
    EXPECT_FLOAT_EQ(reset.duration(false), 0);
    tf()->setLocalPosition({3, 0, 0});
    step(kDt);
    EXPECT_FLOAT_EQ(tf()->localPosition().x, 7);
}

TEST_F(SequenceTest, DisplayNamesForTheStepList) {
    auto* other = engine::GameObject::create("Door")->transform();
    auto owned = move({}, 1);
    owned->_isSelf = false;
    owned->_owner = other;
    EXPECT_EQ(make<AnimationSequenceStepCallback>()->displayName(), "Callback");
    EXPECT_EQ(interval(1)->displayName(), "Interval");
    // The shared base of the steps that act on a component has no name of its own; the concrete
    // steps put their kind after "[Self]" or the owner's name.
    EXPECT_EQ(make<AnimationSequenceStepAction<engine::Transform>>()->displayName(), "ERROR!!!");
    EXPECT_EQ(move({}, 1)->displayName(), "[Self] Move");
    EXPECT_EQ(owned->displayName(), "Door Move");
    // Starting from false, this switches _isSelf on, and ToggleSelf2 switches it off again. The
    // owner stays set meanwhile but is not shown in the name.
    owned->ToggleSelf1();
    EXPECT_EQ(owned->displayName(), "[Self] Move");
    owned->ToggleSelf2();
    EXPECT_FALSE(owned->_isSelf);
}

// --- Designer form ---

TEST_F(SequenceTest, TheTypeTaggedFormBuildsEveryStep) {
    // The "type" of each entry picks the step class. Enums can be given by name or by number:
    // "Join" and 2 both work for _addType, and fields that are left out are accepted. Colours may
    // have three components and anchor positions two.
    anim->ReadJson(nlohmann::json::parse(R"({
        "_isAutoKill": false, "_loopCount": 2, "_loopType": "Yoyo", "_actionOnEnable": 8, "_delay": 0.5,
        "_steps": [
            {"type": "AnimationSequenceStepTransformMove", "_value": [1, 2, 3], "_duration": 0.5, "_ease": "OutBack",
             "_relative": true, "_snapping": true},
            {"type": "AnimationSequenceStepTransformScale", "_addType": "Join", "_value": [2, 2, 2]},
            {"type": "AnimationSequenceStepInterval", "_duration": 0.25},
            {"type": "AnimationSequenceStepTransformRotate", "_addType": 2, "_insertTime": 1, "_rotateMode": "FastBeyond360",
             "_value": [0, 0, 720]},
            {"type": "AnimationSequenceStepCanvasGroup", "_value": 0.5, "_loopTime": 2, "_loopType": "Yoyo"},
            {"type": "AnimationSequenceStepGraphicColor", "_value": [0, 0, 0]},
            {"type": "AnimationSequenceStepRectTransformAnchorPos", "_value": [5, 5]},
            {"type": "AnimationSequenceStepRectTransformAnchorPos3D", "_value": [5, 5, 5], "_isSpeedBased": true},
            {"type": "AnimationSequenceStepCallback", "_isInserted": true, "_insertTime": 0.1}
        ]})"));
    ASSERT_EQ(anim->_steps.size(), 9u);
    // The list holds pointers to a common base, so the casts both check that the right class was
    // made for each place and give access to its fields.
    auto* m = dynamic_cast<AnimationSequenceStepTransformMove*>(anim->_steps[0].get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->_value, (Vec3{1, 2, 3}));
    EXPECT_EQ(m->_ease, engine::Ease::OutBack);
    EXPECT_TRUE(m->_relative && m->_snapping);
    EXPECT_EQ(dynamic_cast<AnimationSequenceStepTransformScale*>(anim->_steps[1].get())->_addType, AnimationSequenceStep::AddType::Join);
    auto* r = dynamic_cast<AnimationSequenceStepTransformRotate*>(anim->_steps[3].get());
    EXPECT_EQ(r->_addType, AnimationSequenceStep::AddType::Insert);
    EXPECT_EQ(r->_rotateMode, engine::RotateMode::FastBeyond360);
    EXPECT_EQ(dynamic_cast<AnimationSequenceStepCanvasGroup*>(anim->_steps[4].get())->_loopTime, 2);
    EXPECT_NE(dynamic_cast<AnimationSequenceStepCallback*>(anim->_steps[8].get()), nullptr);
    EXPECT_FALSE(anim->_isAutoKill);
    EXPECT_EQ(anim->_loopType, engine::LoopType::Yoyo);
    // The 8 from the JSON, read as a flag; it is what makes the sequence play when the object is
    // activated below.
    EXPECT_EQ(anim->_actionOnEnable, AnimationSequence::ActionOnEnable::PlayFoward);
    play();
    step(kDt);
    EXPECT_TRUE(anim->sequence().isPlaying());
}

TEST_F(SequenceTest, AnUnknownStepTypeIsRefused) {
    // Refused while reading, not when the sequence is built. A missing type and an unknown ease
    // name give the same exception as an unknown type.
    EXPECT_THROW(anim->ReadJson(nlohmann::json::parse(R"({"_steps": [{"type": "Wobble"}]})")), std::invalid_argument);
    EXPECT_THROW(anim->ReadJson(nlohmann::json::parse(R"({"_steps": [{"_duration": 1}]})")), std::invalid_argument);
    EXPECT_THROW(anim->ReadJson(nlohmann::json::parse(
                     R"({"_steps": [{"type": "AnimationSequenceStepTransformMove", "_ease": "Wobbly"}]})")),
                 std::invalid_argument);
}

}  // namespace
