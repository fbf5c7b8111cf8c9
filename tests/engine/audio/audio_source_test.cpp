/*
 * Checks how AudioSource keeps time and what Audio records, without looking at samples. Engine
 * steps move the sources on, and the tests read time(), isPlaying(), the number of playing sources
 * and the list of plays, which keeps its entries after a sound has ended. The parameterized test
 * at the end checks the volume heard for different distances, blends and listener settings.
 */
#include "engine/audio/audio.h"

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// makeSource() gives a source without a clip, so a test has to set one before play() can start
// anything.
class AudioSourceTest : public EngineTest {
protected:
    AudioSource* makeSource(const char* name = "Speaker") {
        auto* go = GameObject::create(name);
        return go->addComponent<AudioSource>();
    }
    // One second long, so steps of 0.25 s are quarters of it, and floats hold them exactly.
    std::shared_ptr<AudioClip> clip = AudioClip::generate("pop", 1.0f, 8000);
};

}  // namespace

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOfEngineTimeThenEnds) {
    auto* s = makeSource();
    s->setClip(clip);
    s->setVolume(0.8f);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // Three quarters in, the source still plays. The fourth step reaches the clip's length, which
    // ends the play and sets the time back to zero.
    frames(3, 0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.75f);
    EXPECT_EQ(Audio::playingCount(), 1);
    step(0.25f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_EQ(Audio::playingCount(), 0);

    ASSERT_EQ(Audio::played().size(), 1u);
    const AudioPlay& p = Audio::played()[0];
    EXPECT_EQ(p.clip, "pop");
    EXPECT_EQ(p.source, "Speaker");
    EXPECT_FLOAT_EQ(p.volume, 0.8f);
    EXPECT_FALSE(p.loop);
    EXPECT_FALSE(p.oneShot);
    EXPECT_FLOAT_EQ(p.startTime, 0.0f);
}

TEST_F(AudioSourceTest, ClipStartedInAFrameCountsFromTheNextFrame) {
    auto* s = makeSource();
    s->setClip(clip);
    step(0.25f);
    // Starts the source from inside the second frame's update, which is the case in question: the
    // sound begins partway through a frame that already has its length.
    struct Starter : Component {
        AudioSource* source = nullptr;
        void update() override {
            if (Time::frameCount() == 2) source->play();
        }
    };
    s->gameObject()->addComponent<Starter>()->source = s;
    step(0.25f);
    // The 0.25 s of the frame that started the clip are not counted, though the recorded start,
    // 0.5 s, includes both steps.
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_FLOAT_EQ(Audio::played().at(0).startTime, 0.5f);
    step(0.25f);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
}

TEST_F(AudioSourceTest, RealTimeByDefaultScaledTimeWhenAsked) {
    auto* realtime = makeSource("real");
    auto* scaled = makeSource("scaled");
    scaled->setUseScaledTime(true);
    for (auto* s : {realtime, scaled}) {
        s->setClip(clip);
        s->play();
    }
    Time::setTimeScale(0);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(realtime->time(), 0.5f);
    EXPECT_FLOAT_EQ(scaled->time(), 0.0f);
    // Three seconds in all: the real-time source has ended, while the scaled one is still at zero.
    frames(10, 0.25f);
    EXPECT_FALSE(realtime->isPlaying());
    EXPECT_TRUE(scaled->isPlaying());
    // Two steps of 0.25 s at scale 2 make the full second.
    Time::setTimeScale(2);
    frames(2, 0.25f);
    EXPECT_FALSE(scaled->isPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsUntilStopped) {
    auto* s = makeSource();
    s->setClip(clip);
    s->setLoop(true);
    s->play();
    // 1.25 s of a one-second loop wraps to 0.25 s.
    frames(5, 0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    EXPECT_TRUE(Audio::played().at(0).loop);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::playingCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseGoesOn) {
    auto* s = makeSource();
    s->setClip(clip);
    s->play();
    step(0.25f);
    s->pause();
    EXPECT_TRUE(s->isPaused());
    EXPECT_FALSE(s->isPlaying());
    // Two seconds, twice the clip's length, so a pause that let time run would have ended it.
    frames(8, 0.25f);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    s->unPause();
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(s->time(), 0.75f);
    // Playing again while it sounds starts from zero and is recorded as a second play; going on
    // after a pause is not.
    s->play();
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_EQ(Audio::played().size(), 2u);
}

TEST_F(AudioSourceTest, PitchChangesHowFastTimeRuns) {
    auto* s = makeSource();
    s->setClip(clip);
    s->setPitch(2);
    s->play();
    step(0.25f);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    step(0.25f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheMainClipAndAreRecorded) {
    auto* s = makeSource();
    s->setVolume(0.5f);
    auto shortClip = AudioClip::generate("tick", 0.5f, 8000);
    // Its recorded volume is the source's times the scale: 0.5 x 0.5 = 0.25.
    s->playOneShot(shortClip, 0.5f);
    s->playOneShot(clip);
    // No main clip is set, so one-shots alone make the source count as playing. It stays so after
    // "tick" ends at 0.5 s, until "pop" ends at 1 s.
    EXPECT_TRUE(s->isPlaying());
    frames(2, 0.25f);
    EXPECT_TRUE(s->isPlaying());
    frames(2, 0.25f);
    EXPECT_FALSE(s->isPlaying());
    ASSERT_EQ(Audio::played().size(), 2u);
    EXPECT_TRUE(Audio::played()[0].oneShot);
    EXPECT_FLOAT_EQ(Audio::played()[0].volume, 0.25f);
    EXPECT_EQ(Audio::played()[1].clip, "pop");

    s->playOneShot(clip);
    // Stopping ends one-shots as well as the main clip.
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    Audio::clearPlayed();
    EXPECT_TRUE(Audio::played().empty());
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlayAndDisablingStopsIt) {
    auto* s = makeSource();
    s->setClip(clip);
    s->play();
    s->gameObject()->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Both refused calls log one warning and add nothing to the list, which still holds only the
    // play from before.
    Log::Capture log;
    s->play();
    s->playOneShot(clip);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.count(LogLevel::Warning, "disabled audio source"), 2);
    EXPECT_EQ(Audio::played().size(), 1u);
}

TEST_F(AudioSourceTest, SourceWithoutAClipStaysSilent) {
    auto* s = makeSource();
    s->play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Audio::played().empty());
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMixer) {
    auto* s = makeSource();
    s->setClip(clip);
    // A loop has no end of its own, so only the destruction can take it out of the count.
    s->setLoop(true);
    s->play();
    destroy(s->gameObject());
    frames(2, 0.25f);
    EXPECT_EQ(Audio::playingCount(), 0);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySource) {
    auto* s = makeSource();
    s->setClip(clip);
    s->play();
    // Holds even a source that runs on real time, which a time scale of zero would not.
    AudioListener::setPaused(true);
    frames(8, 0.25f);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    AudioListener::setPaused(false);
    step(0.25f);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
}

TEST_F(AudioSourceTest, PropertiesAreClamped) {
    auto* s = makeSource();
    s->setVolume(2);
    EXPECT_FLOAT_EQ(s->volume(), 1);
    s->setVolume(-1);
    EXPECT_FLOAT_EQ(s->volume(), 0);
    s->setSpatialBlend(3);
    EXPECT_FLOAT_EQ(s->spatialBlend(), 1);
    s->setPitch(-1);
    EXPECT_FLOAT_EQ(s->pitch(), 0);
    // The minimum distance is set first: a maximum below it is raised to it, here from 2 to 4.
    s->setMinDistance(4);
    s->setMaxDistance(2);
    EXPECT_FLOAT_EQ(s->maxDistance(), 4);
    s->setClip(clip);
    // The time is limited by the clip's length, so the clip has to be set before.
    s->setTime(5);
    EXPECT_FLOAT_EQ(s->time(), 1);
}

struct Hearing {
    // 0 ignores distance, 1 follows it fully, and values between mix the two.
    float blend;
    float distance;
    bool mute;
    float listenerVolume;
    float expected;
};

class AudibleVolume : public EngineTest, public ::testing::WithParamInterface<Hearing> {};

TEST_P(AudibleVolume, FollowsMuteListenerAndDistance) {
    const Hearing h = GetParam();
    // The listener stays at the origin, so the speaker's x position is its distance.
    GameObject::create("Ears")->addComponent<AudioListener>();
    auto* s = GameObject::create("Speaker")->addComponent<AudioSource>();
    s->transform()->setPosition({h.distance, 0, 0});
    s->setVolume(0.5f);
    s->setSpatialBlend(h.blend);
    s->setMinDistance(1);
    s->setMaxDistance(10);
    s->setMute(h.mute);
    AudioListener::setVolume(h.listenerVolume);
    // The source's 0.5 and the listener's volume multiply a distance factor of minimum / distance,
    // with the distance held between 1 and 10 and the factor blended with 1.
    EXPECT_NEAR(s->audibleVolume(), h.expected, 1e-5f);
}

// With half blend at distance 4 the factor is 0.5 x 1 + 0.5 x 0.25 = 0.625, and times the volume
// 0.5 it gives 0.3125. At distance 40 the factor stops at 1 / 10, which gives 0.05.
INSTANTIATE_TEST_SUITE_P(Cases, AudibleVolume,
                         ::testing::Values(Hearing{0, 50, false, 1, 0.5f},     // flat ignores distance
                                           Hearing{1, 0.5f, false, 1, 0.5f},   // inside the minimum
                                           Hearing{1, 4, false, 1, 0.125f},    // min / distance
                                           Hearing{1, 40, false, 1, 0.05f},    // held at the maximum
                                           Hearing{0.5f, 4, false, 1, 0.3125f},
                                           Hearing{0, 0, true, 1, 0},
                                           Hearing{0, 0, false, 0.5f, 0.25f}));
