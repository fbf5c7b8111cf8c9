/*
 * Runs the Korbit and Vantel audio managers inside a booted engine and checks what reaches the
 * audio sources. A play goes from a config built by sound() through AudioManager::Play to a pooled
 * AudioScript, and comes back as a handle that tests false once that play has ended. Time moves
 * only through step() and seconds(), so each end timer can be placed exactly between frames. Most
 * checks use the Korbit build; the Vantel one appears where the two must agree or stay apart.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Korbit/Runtime/Utilities/AudioManager/AudioManager.h"
#include "Vantel/Runtime/Utilities/AudioManager/AudioManager.h"
#include "engine/audio/audio.h"
#include "support/engine_fixture.h"

namespace {
// Reads the settings from JSON, as an asset would be, and then hands over a generated clip of the
// given length through Construct. A config without that second step has no clip and cannot be
// played.
template <class Config>
std::shared_ptr<Config> sound(float seconds, framework::AudioType type = framework::AudioType::Sound, float scale = 1) {
    // The 2 and 20 come back as the source's minimum and maximum distance, and _is3D as a spatial
    // blend of 1.
    nlohmann::json j = {{"_type", static_cast<int>(type)}, {"_volumeScale", scale}, {"_is3D", true}, {"_distance", {2, 20}}};
    auto config = std::make_shared<Config>(j.get<Config>());
    config->Construct(engine::AudioClip::generate("beep", seconds));
    return config;
}
}  // namespace

class AudioTest : public testing_support::EngineTest {
protected:
    AudioTest() {
        // Scene B is only a target for the scene-load tests. Both scenes are registered before
        // boot().
        engine().scenes().add("A", [] {});
        engine().scenes().add("B", [] {});
        engine().boot();
    }
};

// A null config and a config without a clip both give an empty handle, and no play is recorded by
// the engine.
TEST_F(AudioTest, MissingAssetOrClipPlaysNothingInBothBuilds) {
    EXPECT_FALSE(Korbit::AudioManager::Play(nullptr));
    EXPECT_FALSE(Vantel::AudioManager::Play(nullptr));
    EXPECT_FALSE(Korbit::AudioManager::Play(std::make_shared<Korbit::AudioConfig>()));
    EXPECT_FALSE(Vantel::AudioManager::Play(std::make_shared<Vantel::AudioConfig>()));
    EXPECT_TRUE(engine::Audio::played().empty());
}

TEST_F(AudioTest, APlayConfiguresTheSourceFromTheAsset) {
    auto config = sound<Korbit::AudioConfig>(1, framework::AudioType::Sound, 0.5f);
    Korbit::AudioPlayHandle h = Korbit::AudioManager::Play(config, false);
    ASSERT_TRUE(h);
    engine::AudioSource* source = h.audioSource();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), config->clip());
    EXPECT_FALSE(source->loop());
    EXPECT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_EQ(source->minDistance(), 2.0f);
    EXPECT_EQ(source->maxDistance(), 20.0f);
    // Asset scale 0.5 times the untouched sound volume of 1 gives 0.5.
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_EQ(h->gameObject()->name(), "Korbit.AudioScript");
    EXPECT_EQ(Korbit::AudioManager::instance()->gameObject()->name(), "Korbit.AudioManager");
    // The parent is checked only after a frame has run; the last test covers a player stopped
    // before that.
    step();
    EXPECT_EQ(h->transform()->parent(), Korbit::AudioManager::instance()->transform());
}

TEST_F(AudioTest, ASoundGoesBackToThePoolAfterItsLengthOfGameTime) {
    auto h = Korbit::AudioManager::Play(sound<Korbit::AudioConfig>(0.5f));
    // The play handle goes empty when the sound ends, so the player needs a handle of its own for
    // the checks after that.
    engine::Handle<Korbit::AudioScript> player = h.get();
    seconds(0.4f, 0.05f);
    EXPECT_TRUE(h);
    // 0.4 s of the 0.5 s clip are used up. Two seconds at time scale 0 add nothing, and the next
    // 0.2 s bring the total to 0.6 s, past the end.
    engine::Time::setTimeScale(0);
    seconds(2, 0.05f);
    EXPECT_TRUE(h) << "the end timer runs on scaled time";
    engine::Time::setTimeScale(1);
    seconds(0.2f, 0.05f);
    EXPECT_FALSE(h);
    EXPECT_FALSE(player->gameObject()->activeSelf());
    EXPECT_EQ(Korbit::AudioManager::instance()->idlePlayerCount(), 1);
}

TEST_F(AudioTest, ALoopingSoundPlaysUntilStopped) {
    auto h = Korbit::AudioManager::Play(sound<Korbit::AudioConfig>(0.2f), true);
    // Three seconds are fifteen lengths of the 0.2 s clip, so an end timer set for a looping play
    // would have fired by now.
    seconds(3, 0.05f);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h.audioSource()->isPlaying());
    EXPECT_TRUE(h.audioSource()->loop());
    h.Stop();
    EXPECT_FALSE(h);
    EXPECT_EQ(Korbit::AudioManager::instance()->idlePlayerCount(), 1);
}

TEST_F(AudioTest, TwoSoundsAtOnceGetTwoPlayersAndALaterOneReusesOne) {
    auto config = sound<Korbit::AudioConfig>(0.3f);
    auto a = Korbit::AudioManager::Play(config);
    auto b = Korbit::AudioManager::Play(config);
    Korbit::AudioScript* pa = a.get();
    Korbit::AudioScript* pb = b.get();
    EXPECT_NE(pa, pb);
    seconds(0.5f, 0.05f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    Korbit::AudioScript* reused = Korbit::AudioManager::Play(config).get();
    // Either player may be handed out again; the order of the pool is left open. The total stays
    // at 2 because playerCount() counts the playing ones too.
    EXPECT_TRUE(reused == pa || reused == pb);
    EXPECT_EQ(Korbit::AudioManager::instance()->playerCount(), 2);
}

// A handle belongs to one play, not to the player behind it. Once its play is over it stays empty,
// even when the same player is sounding again for someone else.
TEST_F(AudioTest, AnOldHandleDoesNotStopTheNextPlayOfTheSamePlayer) {
    auto config = sound<Korbit::AudioConfig>(10);
    auto first = Korbit::AudioManager::Play(config, true);
    Korbit::AudioScript* player = first.get();
    first.Stop();
    first.Stop();  // back in the pool already: nothing, no double release
    auto second = Korbit::AudioManager::Play(config, true);
    ASSERT_EQ(second.get(), player);
    first.Stop();
    player->Stop();
    EXPECT_FALSE(second);
    player->Stop();  // the player itself is in the pool: nothing
    // One idle player, not several: stopping a player that is already in the pool must not add it
    // a second time.
    EXPECT_EQ(Korbit::AudioManager::instance()->idlePlayerCount(), 1);
}

TEST_F(AudioTest, AStaleEndTimerDoesNotCutALaterPlay) {
    auto config = sound<Korbit::AudioConfig>(0.5f);
    auto first = Korbit::AudioManager::Play(config);
    Korbit::AudioScript* player = first.get();
    seconds(0.3f, 0.05f);
    first.Stop();
    // The first play would have ended at 0.5 s, but was stopped at 0.3 s. The second starts there
    // and ends at 1.3 s. The check at 0.8 s fails if the old timer is still live, and the one at
    // 1.4 s shows that the new timer works.
    auto second = Korbit::AudioManager::Play(sound<Korbit::AudioConfig>(1.0f));
    ASSERT_EQ(second.get(), player);
    seconds(0.5f, 0.05f);
    EXPECT_TRUE(second);
    seconds(0.6f, 0.05f);
    EXPECT_FALSE(second);
}

TEST_F(AudioTest, MusicVolumeReachesPlayingAndPooledPlayers) {
    auto music = sound<Korbit::AudioConfig>(1, framework::AudioType::Music, 0.8f);
    auto effect = sound<Korbit::AudioConfig>(1, framework::AudioType::Sound, 1);
    auto playing = Korbit::AudioManager::Play(music, true);
    auto pooled = Korbit::AudioManager::Play(music, true);
    auto fx = Korbit::AudioManager::Play(effect, true);
    step();
    // Taken before Stop(), which empties the play handle.
    engine::Handle<Korbit::AudioScript> idle = pooled.get();
    pooled.Stop();

    // Zero mutes music sources, including the one waiting in the pool, and leaves the sound effect
    // alone. Raising the volume again must lift the mute.
    Korbit::AudioManager::volumeMusic().setValue(0);
    EXPECT_TRUE(playing.audioSource()->mute());
    EXPECT_TRUE(idle->audioSource()->mute());
    EXPECT_FALSE(fx.audioSource()->mute());

    Korbit::AudioManager::volumeMusic().setValue(0.5f);
    EXPECT_FALSE(playing.audioSource()->mute());
    // Asset scale 0.8 times music volume 0.5 gives 0.4. The idle player must match, or its next
    // play could start with an old level.
    EXPECT_FLOAT_EQ(playing.audioSource()->volume(), 0.4f);
    EXPECT_FLOAT_EQ(idle->audioSource()->volume(), 0.4f);
    EXPECT_FLOAT_EQ(fx.audioSource()->volume(), 1.0f);

    Korbit::AudioManager::volumeSound().setValue(0.25f);
    EXPECT_FLOAT_EQ(fx.audioSource()->volume(), 0.25f);
}

TEST_F(AudioTest, EachBuildHasItsOwnManagerAndVolumes) {
    auto v = Vantel::AudioManager::Play(sound<Vantel::AudioConfig>(1), true);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->gameObject()->name(), "Vantel.AudioScript");
    EXPECT_EQ(Vantel::AudioManager::instance()->gameObject()->name(), "Vantel.AudioManager");
    // Silencing one build's sounds must neither change the other's volume value nor mute its
    // playing source.
    Korbit::AudioManager::volumeSound().setValue(0);
    EXPECT_EQ(Vantel::AudioManager::volumeSound().value(), 1.0f);
    EXPECT_FALSE(v.audioSource()->mute());
}

TEST_F(AudioTest, PlayersSurviveSceneLoads) {
    auto h = Korbit::AudioManager::Play(sound<Korbit::AudioConfig>(5), true);
    // This frame lets the player settle under the manager before the scene changes.
    step();
    engine().scenes().loadScene("B");
    step();
    step();
    ASSERT_TRUE(h);
    EXPECT_TRUE(h.audioSource()->isPlaying());
}

TEST_F(AudioTest, StopAfterQuitDoesNothing) {
    auto h = Korbit::AudioManager::Play(sound<Korbit::AudioConfig>(5), true);
    Korbit::AudioScript* player = h.get();
    engine().quit();
    EXPECT_TRUE(Korbit::AudioManager::isDestroyed());
    // With the manager destroyed there is no pool to return to, so Stop() must simply return, and
    // a new Play gives an empty handle instead of creating another manager.
    player->Stop();
    EXPECT_FALSE(Korbit::AudioManager::Play(sound<Korbit::AudioConfig>(1)));
}

// Here no frame runs between Play and the scene load, so the player goes into the pool before its
// first frame. It must still end up under the manager, outlive the load and be handed out again.
TEST_F(AudioTest, APlayerStoppedBeforeItsFirstFrameSurvivesASceneLoad) {
    auto config = sound<Korbit::AudioConfig>(5);
    auto h = Korbit::AudioManager::Play(config, true);
    engine::Handle<Korbit::AudioScript> player = h.get();
    h.Stop();
    engine().scenes().loadScene("B");
    step();
    step();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->transform()->parent(), Korbit::AudioManager::instance()->transform());
    auto again = Korbit::AudioManager::Play(config, true);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.get(), player.get());
}
