/*
 * Plays scene music, button clicks and a self-disabling particle effect in small test scenes and
 * checks what is audible or active afterwards. Each fixture boots a scene through a builder lambda
 * that creates the object under test and stores a raw pointer to it, so the boot helper has to run
 * before the pointer is used. Music is judged mainly by the sources playing at that moment, clicks
 * by the audio engine's log of played sounds, and effects by whether their object is still active
 * as time is stepped forward.
 */
#include <memory>
#include <string>
#include <vector>

#include "Korbit/Game/UIButtonSfx.h"
#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "Korbit/Runtime/Utilities/AudioManager/AudioManager.h"
#include "_Game 1/Scripts/Event/EventHomeReturn.h"
#include "_Game 1/Scripts/Logic/Audio/GameBGM.h"
#include "_Game 1/Scripts/Logic/UI/VfxAutoPlay.h"
#include "engine/audio/audio.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui.h"
#include "minigame_fixture.h"

namespace {

std::shared_ptr<const Korbit::AudioConfig> track(const std::string& name) {
    auto config = std::make_shared<Korbit::AudioConfig>();
    config->Construct(engine::AudioClip::generate(name, 2.0f));
    return config;
}

// The clips sounding now.
std::vector<std::string> sounding() {
    std::vector<std::string> names;
    // A source counts only while it plays and has a clip, so a stopped leftover is ignored. Two
    // sources with the same clip give the name twice, which is how the one-element comparisons
    // catch a doubled loop.
    for (auto* source : engine::findObjectsOfType<engine::AudioSource>())
        if (source->isPlaying() && source->clip()) names.push_back(source->clip()->name());
    return names;
}

class MusicTest : public minigame_test::MinigameTest {
protected:
    // Set by the scene builder, so it is null until bootWithMusic has run and refers to the
    // component of the latest load.
    Game::GameBGM* music_ = nullptr;
    void bootWithMusic(std::shared_ptr<const Korbit::AudioConfig> config) {
        // An empty scene that gives the tests somewhere to go when they leave the music scene.
        engine().scenes().add("Other", [] {});
        // Built again on every load of the scene.
        boot([this, config] {
            music_ = engine::GameObject::create("Music")->addComponent<Game::GameBGM>();
            // The track is assigned after addComponent returns, so the component can pick it up no
            // earlier than that. The config is captured by value because the builder runs again
            // after this method has returned.
            music_->_sfxBGM = config;
        });
    }
};

TEST_F(MusicTest, ShippedTrackLoopsOnTheMusicVolume) {
    auto shipped = engine::Resources::load<Korbit::AudioConfig>("Audio/RoomSortMusic");
    ASSERT_TRUE(shipped && shipped->clip());
    EXPECT_EQ(shipped->type(), Korbit::AudioType::Music);
    bootWithMusic(shipped);
    // Twice the clip's length: a track that played once would have ended by now, so the sounding
    // check below also proves the loop.
    seconds(shipped->clip()->length() * 2);
    ASSERT_TRUE(music_->asBGM());
    EXPECT_TRUE(music_->asBGM().audioSource()->loop());
    EXPECT_EQ(sounding(), std::vector<std::string>{shipped->clip()->name()});
    // Volume zero shows as mute on the source, not as a stop, so the handle stays valid.
    Korbit::AudioManager::volumeMusic().setValue(0);
    EXPECT_TRUE(music_->asBGM().audioSource()->mute());
}

TEST_F(MusicTest, HomeReturnStopsTheMusic) {
    bootWithMusic(track("tune"));
    EXPECT_EQ(sounding(), std::vector<std::string>{"tune"});
    // No frame is stepped between the post and the checks, so the music has to stop while the
    // event is being handled.
    Korbit::StaticBus<Game::EventHomeReturn>::Post();
    EXPECT_FALSE(music_->asBGM());
    EXPECT_TRUE(sounding().empty());
}

TEST_F(MusicTest, LeavingTheSceneStopsTheMusicAndAReturnDoesNotAddALoop) {
    bootWithMusic(track("tune"));
    engine().scenes().loadScene("Other");
    frames(2);
    EXPECT_TRUE(sounding().empty());
    // The load runs the builder again. If the first loop had survived the trip, the list would
    // hold "tune" twice.
    engine().scenes().loadScene("Test");
    frames(2);
    EXPECT_EQ(sounding(), std::vector<std::string>{"tune"});
}

TEST_F(MusicTest, NewTrackReplacesThePlayingOne) {
    bootWithMusic(track("first"));
    music_->PlayBGM(track("second"));
    EXPECT_EQ(sounding(), std::vector<std::string>{"second"});
    // A null track works as a stop: the current one ends, nothing replaces it and the handle turns
    // empty.
    music_->PlayBGM(nullptr);
    EXPECT_FALSE(music_->asBGM());
    EXPECT_TRUE(sounding().empty());
}

TEST_F(MusicTest, MissingTrackPlaysNothing) {
    bootWithMusic(nullptr);
    EXPECT_FALSE(music_->asBGM());
    // Reads the log instead of sounding(), so a sound that started and already ended would be
    // noticed too.
    EXPECT_TRUE(engine::Audio::played().empty());
}

class ClickSoundTest : public minigame_test::MinigameTest {
protected:
    Game::UIButtonSfx* bootButton() {
        Game::UIButtonSfx* sfx = nullptr;
        // The lambda writes to a local by reference, which holds only because boot runs it before
        // this method returns. A test using this helper must not load the scene again.
        boot([&] {
            auto* rect = engine::ui::createUIObject("Button", engine::ui::createCanvas("Canvas")->transform());
            sfx = rect->gameObject()->addComponent<Game::UIButtonSfx>();
        });
        return sfx;
    }
    // Calls the handler directly with a default event, so no hit test or input routing is
    // involved.
    static void press(Game::UIButtonSfx* sfx) {
        engine::PointerEventData e;
        sfx->onPointerDown(e);
    }
};

TEST_F(ClickSoundTest, PlaysItsOwnSoundOrTheAssetsClickOnce) {
    Game::UIButtonSfx* sfx = bootButton();
    press(sfx);
    // The size is asserted first because back() on an empty log is undefined.
    ASSERT_EQ(engine::Audio::played().size(), 1u);
    EXPECT_EQ(engine::Audio::played().back().clip, "ui_button_click");
    EXPECT_FALSE(engine::Audio::played().back().loop);

    sfx->_sfxOnClick = track("own");
    press(sfx);
    // The log is not cleared between presses, so going from 1 to 2 shows that the button's own
    // sound replaces the asset's click and is not added to it.
    ASSERT_EQ(engine::Audio::played().size(), 2u);
    EXPECT_EQ(engine::Audio::played().back().clip, "own");
    EXPECT_FALSE(engine::Audio::played().back().loop);
}

TEST_F(ClickSoundTest, AssetWithoutAClickPlaysNothing) {
    // An empty object leaves the asset without a click entry. It is written before the boot so
    // that the button finds this content.
    writeAsset("ScriptableObjectSingletons/Korbit/Game.FactoryAudio", nlohmann::json::object());
    Game::UIButtonSfx* sfx = bootButton();
    press(sfx);
    EXPECT_TRUE(engine::Audio::played().empty());
}

class VfxTest : public minigame_test::MinigameTest {
protected:
    Game::VfxAutoPlay* bootEffect() {
        Game::VfxAutoPlay* vfx = nullptr;
        boot([&] {
            auto* go = engine::GameObject::create("Effect");
            auto* particle = go->addComponent<engine::ParticleSystem>();
            // With play-on-awake off, a playing system can only have been started by VfxAutoPlay.
            // Nothing here assigns _particle either, so the component has to find the system on
            // its own object.
            particle->setPlayOnAwake(false);
            vfx = go->addComponent<Game::VfxAutoPlay>();
        });
        return vfx;
    }
    static bool active(Game::VfxAutoPlay* vfx) { return vfx->gameObject()->activeSelf(); }
};

TEST_F(VfxTest, PlaysAndSwitchesOffAfterItsTime) {
    Game::VfxAutoPlay* vfx = bootEffect();
    ASSERT_TRUE(vfx->_particle);
    EXPECT_TRUE(vfx->_particle->isPlaying());
    // The two waits bracket the switch-off: still active at 2.9 seconds, inactive at about 3.1.
    seconds(2.9f);
    EXPECT_TRUE(active(vfx));
    seconds(0.2f);
    EXPECT_FALSE(active(vfx));
}

TEST_F(VfxTest, EnablingAgainRestartsTheTime) {
    Game::VfxAutoPlay* vfx = bootEffect();
    seconds(2.0f);
    vfx->gameObject()->setActive(false);
    vfx->gameObject()->setActive(true);
    // Four seconds have run in total but only two since the re-enable, so a timer that carried on
    // would have switched the object off already. The next wait brings the new run to 3.1.
    seconds(2.0f);
    EXPECT_TRUE(active(vfx));
    seconds(1.1f);
    EXPECT_FALSE(active(vfx));
}

TEST_F(VfxTest, RunsOnScaledTimeAndCanStayOn) {
    Game::VfxAutoPlay* vfx = bootEffect();
    // At scale zero the four seconds of frames add no scaled time, so the limit is not reached.
    engine::Time::setTimeScale(0);
    seconds(4.0f);
    EXPECT_TRUE(active(vfx));
    engine::Time::setTimeScale(1);
    // Cleared before the limit is reached. The next four seconds run past it, so only this flag
    // keeps the object active.
    vfx->_disableOnDestruct = false;
    seconds(4.0f);
    EXPECT_TRUE(active(vfx));
}

}  // namespace
