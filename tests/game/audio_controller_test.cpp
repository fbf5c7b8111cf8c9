// The home scenes' sound component: stored switches, music, effect clips, the tap effect and the
// switch buttons.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "_Scripts/System/AudioController.h"
#include "_Scripts/System/EventManager.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "support/engine_fixture.h"

namespace {

using engine::Audio;
using engine::Prefs;

// Returns the clip names that one source has played, oldest first. A source is known by the name
// of the object that holds it, "Bgm" or "Sfx" in the scene below. Because order and repeats are
// kept, a test can compare the whole list at once, and an extra play makes the comparison fail.
std::vector<std::string> playedOn(const std::string& source) {
    std::vector<std::string> out;
    for (const auto& p : Audio::played())
        if (p.source == source) out.push_back(p.clip);
    return out;
}

// Boots a scene with a real controller in it and watches what comes out: stored keys, the play
// record, button pictures and spawned objects. The templates and sprites belong to the fixture, so
// they outlive a relaunch, while the scene objects are built afresh by buildScene.
class AudioControllerTest : public testing_support::EngineTest {
protected:
    AudioControllerTest() {
        engine::Log::setEcho(false);
        // Both sprites have the same rectangle, so the button tests tell them apart as objects and
        // not by their contents.
        onSprite = engine::Sprite::create(nullptr, {0, 0, 8, 8});
        offSprite = engine::Sprite::create(nullptr, {0, 0, 8, 8});
        // The builder runs once for each spawned copy and notes its root, so the length of taps or
        // places is the number of spawns so far and an element gives access to where the effect
        // was put.
        clickTemplate = std::make_shared<engine::Template>("ClickEff", [this](engine::GameObject& root) { taps.push_back(&root); });
        placeTemplate = std::make_shared<engine::Template>("PlaceEff", [this](engine::GameObject& root) { places.push_back(&root); });
    }

    // Loads a scene with a hub, a main camera and a controller; buttons only when asked.
    void boot(bool withButtons = true) {
        // The scene has to be registered before the engine boots into it. The extra frame then
        // gives the components their first update before a test looks at them.
        engine().scenes().add("MainScene", [this, withButtons] { buildScene(withButtons); });
        engine().boot();
        step();
    }

    // Ends the run and loads the scene anew over the same data folder.
    void relaunch(bool withButtons = true) {
        // These are plain pointers into the scene that is about to end, so they are dropped before
        // the restart. It also makes the spawn counts start from zero in the new run.
        taps.clear();
        places.clear();
        restart();
        engine::Log::setEcho(false);
        boot(withButtons);
    }

    // The button gets an Image as its target graphic, which spriteOf relies on. It starts with
    // designedSprite, a third picture, so a test can see whether the controller has painted the
    // button at all.
    engine::Button* makeButton(const std::string& name) {
        auto* go = engine::GameObject::create(name);
        auto* image = go->addComponent<engine::Image>();
        image->setSprite(designedSprite);
        auto* button = go->addComponent<engine::Button>();
        button->setTargetGraphic(image);
        return button;
    }

    // Wires the scene by hand. Object names matter here: "Bgm" and "Sfx" are what playedOn
    // compares with, and the "MainCamera" tag goes on the object that the tap effect's position is
    // worked out from.
    void buildScene(bool withButtons) {
        engine::GameObject::create("EventManager")->addComponent<EventManager>();
        auto* camObject = engine::GameObject::create("Main Camera");
        camObject->setTag("MainCamera");
        camObject->transform()->setPosition({0, 0, -10});
        auto* cam = camObject->addComponent<engine::Camera>();
        cam->setOrthographic(true);
        cam->setOrthographicSize(5);

        auto* music = engine::GameObject::create("Bgm")->addComponent<engine::AudioSource>();
        music->setLoop(true);
        auto* effects = engine::GameObject::create("Sfx")->addComponent<engine::AudioSource>();
        effects->setVolume(0.25f);

        // The fields are filled after addComponent has returned, yet a new controller already
        // answers as instance() at that point. Start-up work that needs the sources, clips or
        // buttons therefore has to wait until after creation.
        auto* c = engine::GameObject::create("AudioController")->addComponent<AudioController>();
        c->bgmSource = music;
        c->sfxSource = effects;
        // Each clip's name carries its slot number, so the play record shows which index was used:
        // "Game 2" can only come from gameSfx[2].
        c->bgmsclip = {clip("Track A"), clip("Track B"), clip("Track C")};
        c->gameSfx = {clip("Game 0"), clip("Game 1"), clip("Game 2"), clip("Game 3")};
        c->decorSfx = {clip("Decor 0"), clip("Decor 1"), clip("Decor 2"), clip("Decor 3")};
        c->clickSfx = clip("Click");
        c->onBtn = onSprite;
        c->offBtn = offSprite;
        c->clickEff = clickTemplate;
        c->placeEff = placeTemplate;
        // Without this block the three button handles stay empty, the state that
        // AbsentButtonsAreSkipped depends on.
        if (withButtons) {
            c->btnSfx = makeButton("BtnSfx");
            c->btnBgm = makeButton("BtnBgm");
            c->btnVib = makeButton("BtnVib");
        }
        controller = c;
    }

    static AudioController::ClipPtr clip(const std::string& name) { return engine::AudioClip::generate(name, 2.0f); }

    // The cast is unchecked. It holds because makeButton gives each button an Image as its target
    // graphic; a button built another way would need a different helper.
    static const engine::SpritePtr& spriteOf(const engine::Handle<engine::Button>& b) {
        return static_cast<engine::Image*>(b->targetGraphic())->sprite();
    }

    AudioController& c() { return *controller; }
    engine::AudioSource& music() { return *c().bgmSource; }

    // A relaunch ends the scene that owns the controller, and buildScene points this handle at the
    // new one. A reference taken from c() or music() before a relaunch must not be used after it.
    engine::Handle<AudioController> controller;
    engine::SpritePtr onSprite, offSprite;
    // Differs from onSprite and offSprite, so a button still showing it has not been repainted.
    engine::SpritePtr designedSprite = engine::Sprite::create(nullptr, {0, 0, 8, 8});
    std::shared_ptr<engine::Template> clickTemplate, placeTemplate;
    std::vector<engine::GameObject*> taps, places;
};

TEST_F(AudioControllerTest, FirstRunStoresEverySwitchOnAndLoopsARandomTrack) {
    boot();
    EXPECT_EQ(AudioController::instance(), controller.get());
    for (auto key : {"Bgm", "Sfx", "Vib"}) {
        // The key's presence is checked first, so the 1 read on the next line is a stored value
        // and not a fallback.
        ASSERT_TRUE(Prefs::hasKey(key)) << key;
        EXPECT_EQ(Prefs::getInt(key), 1) << key;
    }
    EXPECT_TRUE(c().bgm && c().sfx && c().vib);
    ASSERT_TRUE(music().clip());
    const std::string track = music().clip()->name();
    // The track is picked at random, so any of the three names is accepted here; the next test
    // checks that each one can come up.
    EXPECT_TRUE(track == "Track A" || track == "Track B" || track == "Track C") << track;
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().loop());
    EXPECT_EQ(spriteOf(c().btnBgm), onSprite);
    EXPECT_EQ(spriteOf(c().btnSfx), onSprite);
    // Unlike the other two, the vibration button keeps its designed picture at start-up. It is
    // first painted when it is pressed.
    EXPECT_EQ(spriteOf(c().btnVib), designedSprite);
}

TEST_F(AudioControllerTest, EveryTrackOfTheListCanBeChosen) {
    boot();
    std::set<std::string> seen;
    // The loop stops as soon as the three names have been seen. With even odds, the chance that
    // one of them stays unseen for 200 draws is about 3 x (2/3)^200, far too small to make the
    // test flaky.
    for (int i = 0; i < 200 && seen.size() < 3; ++i) {
        c().RandomBGM();
        seen.insert(music().clip()->name());
    }
    EXPECT_EQ(seen.size(), 3u);
}

// The switch is on for a stored 1 and off for other numbers: 2 and -1 would count as on under a
// "not zero" test, but here they must read as off.
TEST_F(AudioControllerTest, StoredSwitchesAreReadAtCreationAndOnlyOneMeansOn) {
    struct Case {
        int stored;
        bool on;
    };
    for (Case k : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        // The keys are written before relaunch because the controller reads them when it is
        // created; writing them later would not change the running one.
        Prefs::setInt("Bgm", k.stored);
        Prefs::setInt("Sfx", k.stored);
        Prefs::setInt("Vib", k.stored);
        relaunch();
        SCOPED_TRACE(k.stored);
        EXPECT_EQ(c().bgm, k.on);
        EXPECT_EQ(c().sfx, k.on);
        EXPECT_EQ(c().vib, k.on);
        EXPECT_EQ(music().isPlaying(), k.on);
        EXPECT_EQ(spriteOf(c().btnBgm), k.on ? onSprite : offSprite);
        EXPECT_EQ(spriteOf(c().btnSfx), k.on ? onSprite : offSprite);
        // With 2 stored, the switch is off but the key still holds 2. Start-up fills in absent
        // keys and does not tidy up odd values.
        EXPECT_EQ(Prefs::getInt("Bgm"), k.stored) << "a stored value is never rewritten at creation";
    }
}

TEST_F(AudioControllerTest, TurningMusicOffStoresItPausesAndTheNextSceneStartsSilent) {
    boot();
    // Raising the click goes through the listener the controller attached to the button, so the
    // wiring is tested along with the toggle.
    c().btnBgm->onClick.raise();
    EXPECT_FALSE(c().bgm);
    EXPECT_EQ(Prefs::getInt("Bgm"), 0);
    EXPECT_TRUE(music().isPaused());
    EXPECT_EQ(spriteOf(c().btnBgm), offSprite);
    EXPECT_EQ(Prefs::getInt("Sfx"), 1);

    // The 0 written by the click survives the restart, so the new controller starts with music
    // off. It still gives the source a clip; without one, switching music on later would have
    // nothing to play.
    relaunch();
    EXPECT_FALSE(c().bgm);
    EXPECT_FALSE(music().isPlaying());
    ASSERT_TRUE(music().clip()) << "a track is still chosen for when music comes back";
    EXPECT_EQ(spriteOf(c().btnBgm), offSprite);
}

// The first pair of toggles pauses and then resumes a track that was already running. The second
// part covers a source that was never started, where resuming alone would leave it silent.
TEST_F(AudioControllerTest, TurningMusicBackOnResumesOrStartsTheTrack) {
    boot();
    c().OnOffBGM();
    c().OnOffBGM();
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(Prefs::getInt("Bgm"), 1);
    EXPECT_EQ(spriteOf(c().btnBgm), onSprite);

    // A scene that started with music off has never played its track: switching on starts it.
    c().OnOffBGM();
    relaunch();
    ASSERT_FALSE(music().isPlaying());
    c().OnOffBGM();
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(Prefs::getInt("Bgm"), 1);
}

TEST_F(AudioControllerTest, EachEffectPlaysItsSlotOnceAtFullVolume) {
    boot();
    // Lambdas without captures convert to plain function pointers, so calls with different
    // arguments fit in one table. DragSFX gets a null object here, which must still play its clip.
    struct Case {
        const char* name;
        void (*call)(AudioController&);
        const char* clip;
    };
    const Case cases[] = {
        {"GameFX(1)", [](AudioController& a) { a.GameFX(1); }, "Game 1"},
        {"GameFX(3)", [](AudioController& a) { a.GameFX(3); }, "Game 3"},
        {"DragSFX", [](AudioController& a) { a.DragSFX(nullptr); }, "Decor 0"},
        {"DropSFX", [](AudioController& a) { a.DropSFX(); }, "Decor 1"},
        {"ClearSFX", [](AudioController& a) { a.ClearSFX(); }, "Decor 2"},
        {"GarbageBoxOpen", [](AudioController& a) { a.GarbageBoxOpen(); }, "Decor 2"},
        {"GarbageBoxDone", [](AudioController& a) { a.GarbageBoxDone(); }, "Decor 3"},
        {"OpenNewRoom", [](AudioController& a) { a.OpenNewRoom(); }, "Game 2"},
        {"PlaceSFX", [](AudioController& a) { a.PlaceSFX(); }, "Click"},
        {"Loading", [](AudioController& a) { a.Loading(); }, "Game 0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Emptying the record before each call makes the one-element comparison below prove that
        // the call played exactly one clip.
        Audio::clearPlayed();
        // The volume is lowered again each round, so reading 1 afterwards shows that this call
        // raised it and not an earlier one.
        c().sfxSource->setVolume(0.25f);
        k.call(c());
        ASSERT_EQ(playedOn("Sfx"), std::vector<std::string>{k.clip});
        EXPECT_TRUE(Audio::played().back().oneShot);
        EXPECT_FLOAT_EQ(c().sfxSource->volume(), 1.0f);
    }

    // One toggle is enough, since a first run starts with sounds on. The same table then runs
    // again and must leave the record empty.
    c().OnOffSFx();
    Audio::clearPlayed();
    for (const Case& k : cases) k.call(c());
    EXPECT_TRUE(Audio::played().empty()) << "every effect is silent with sounds off";
}

// Goes in through the hub's own methods and checks what comes out of the effect source. Clear and
// ClearAll both lead to the clear clip, and LoadingSFX plays "Game 0" and pauses the music.
TEST_F(AudioControllerTest, TheHubsClearAndLoadingEventsReachTheController) {
    boot();
    EventManager& hub = *EventManager::instance();
    hub.Clear();
    hub.ClearAll();
    hub.LoadingSFX();
    EXPECT_EQ(playedOn("Sfx"), (std::vector<std::string>{"Decor 2", "Decor 2", "Game 0"}));
    EXPECT_TRUE(music().isPaused()) << "the loading curtain pauses the music";
}

// The pause belongs to the loading effect and hangs on the sound switch: with sounds off neither
// the clip nor the pause happens, even though music is a separate switch.
TEST_F(AudioControllerTest, WithSoundsOffTheLoadingCurtainLeavesTheMusicPlaying) {
    Prefs::setInt("Sfx", 0);
    boot();
    EventManager::instance()->LoadingSFX();
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(playedOn("Sfx").empty());
}

TEST_F(AudioControllerTest, APressSpawnsTheTapEffectAtThePointerAndClicks) {
    boot();
    Audio::clearPlayed();
    const engine::Vec2 screen{100, 80};
    // Injected input is seen by the components in the next frame, hence the step after it.
    engine::InputInjector::pointerDown(engine::pointer_id::kMouseLeft, screen);
    step();
    ASSERT_EQ(taps.size(), 1u);
    const engine::Vec3 world = engine::Camera::main()->screenToWorldPoint({screen.x, screen.y, 0});
    const engine::Vec3 at = taps[0]->transform()->position();
    EXPECT_NEAR(at.x, world.x, 1e-4);
    EXPECT_NEAR(at.y, world.y, 1e-4);
    // The effect is put 10 units further along z than the point the camera gives for depth 0. The
    // expected place is worked out from the same camera, so the test does not depend on the screen
    // size.
    EXPECT_NEAR(at.z, world.z + 10, 1e-4);
    EXPECT_EQ(playedOn("Sfx"), std::vector<std::string>{"Click"});

    // Holding the pointer is not another press.
    frames(3);
    EXPECT_EQ(taps.size(), 1u);
    engine::InputInjector::pointerUp(engine::pointer_id::kMouseLeft);
    frames(2);
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(AudioControllerTest, TheFirstTouchGoingDownCountsAsAPress) {
    boot();
    engine::InputInjector::pointerDown(0, {10, 10});
    step();
    // The first finger is still down when the second one lands. The tap count must stay at 1, so a
    // press is tied to the first finger and not to any finger that touches.
    engine::InputInjector::pointerDown(1, {50, 50});
    step();
    EXPECT_EQ(taps.size(), 1u) << "a second finger is not the primary pointer";
}

// The sound switch silences the click but does not hold back the tap effect, unlike the pick-up
// effect of DragSFX, which depends on it.
TEST_F(AudioControllerTest, WithSoundsOffAPressSpawnsTheTapEffectSilently) {
    Prefs::setInt("Sfx", 0);
    boot();
    Audio::clearPlayed();
    engine::InputInjector::pointerDown(engine::pointer_id::kMouseLeft, {30, 40});
    step();
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_TRUE(playedOn("Sfx").empty());
}

TEST_F(AudioControllerTest, WithoutAMainCameraAPressOnlyClicks) {
    boot();
    // The step lets the destruction take effect before Click looks for a main camera. With none
    // there is no place to put the effect, but the sound does not need one.
    engine::destroy(engine::Camera::main()->gameObject());
    step();
    Audio::clearPlayed();
    c().Click();
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(playedOn("Sfx"), std::vector<std::string>{"Click"});
}

TEST_F(AudioControllerTest, DragSpawnsThePickUpEffectAtTheObjectOnlyWithSoundsOn) {
    boot();
    auto* prop = engine::GameObject::create("Prop");
    // Three different coordinates, one of them negative, so swapped or dropped axes would show.
    prop->transform()->setPosition({3, -2, 1});
    c().DragSFX(prop);
    ASSERT_EQ(places.size(), 1u);
    const engine::Vec3 at = places[0]->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 3);
    EXPECT_FLOAT_EQ(at.y, -2);
    EXPECT_FLOAT_EQ(at.z, 1);

    // The count stays at 1 after the second drag: with sounds off, the effect is skipped together
    // with its clip.
    c().TurnOffSfx();
    c().DragSFX(prop);
    EXPECT_EQ(places.size(), 1u);
}

// The first press takes the button from its designed picture to offSprite and the second to
// onSprite. The music and sound switches, their keys and the playing track must stay as they were.
TEST_F(AudioControllerTest, TheVibrationButtonTogglesAndStoresOnlyVib) {
    boot();
    c().btnVib->onClick.raise();
    EXPECT_FALSE(c().vib);
    EXPECT_EQ(Prefs::getInt("Vib"), 0);
    EXPECT_EQ(spriteOf(c().btnVib), offSprite);
    EXPECT_EQ(Prefs::getInt("Bgm"), 1);
    EXPECT_EQ(Prefs::getInt("Sfx"), 1);
    EXPECT_TRUE(c().bgm && c().sfx);
    EXPECT_TRUE(music().isPlaying());
    c().btnVib->onClick.raise();
    EXPECT_EQ(Prefs::getInt("Vib"), 1);
    EXPECT_EQ(spriteOf(c().btnVib), onSprite);
}

TEST_F(AudioControllerTest, TheSoundButtonTogglesAndStoresSfx) {
    boot();
    c().btnSfx->onClick.raise();
    EXPECT_FALSE(c().sfx);
    EXPECT_EQ(Prefs::getInt("Sfx"), 0);
    EXPECT_EQ(spriteOf(c().btnSfx), offSprite);
    EXPECT_TRUE(music().isPlaying()) << "sounds and music are separate switches";
    c().btnSfx->onClick.raise();
    EXPECT_EQ(Prefs::getInt("Sfx"), 1);
    EXPECT_EQ(spriteOf(c().btnSfx), onSprite);
}

// The Turn operations change the controller's state without writing it down. Afterwards sfx is
// false while its key still holds 1, so the next launch would start with sounds on again. The
// OnOff operations do store their result.
TEST_F(AudioControllerTest, TheTurnOperationsChangeTheRunOnly) {
    boot();
    c().TurnOffBGM();
    EXPECT_FALSE(c().bgm);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_FALSE(music().isPaused()) << "turned off stops rather than pauses";
    c().TurnOnBgm();
    EXPECT_TRUE(c().bgm);
    EXPECT_TRUE(music().isPlaying());
    c().TurnOffSfx();
    EXPECT_FALSE(c().sfx);
    for (auto key : {"Bgm", "Sfx", "Vib"}) EXPECT_EQ(Prefs::getInt(key), 1) << key;
}

// With no button to repaint, each toggle must still flip its switch and store the 0.
TEST_F(AudioControllerTest, AbsentButtonsAreSkipped) {
    boot(false);
    EXPECT_TRUE(music().isPlaying());
    c().OnOffBGM();
    c().OnOffSFx();
    c().OnOffVib();
    EXPECT_EQ(Prefs::getInt("Bgm"), 0);
    EXPECT_EQ(Prefs::getInt("Sfx"), 0);
    EXPECT_EQ(Prefs::getInt("Vib"), 0);
}

TEST_F(AudioControllerTest, MissingClipsAndTracksPlayNothingInsteadOfFailing) {
    boot();
    c().bgmsclip.clear();
    // An empty track list leaves the source's current clip in place instead of clearing it.
    const auto before = music().clip();
    c().RandomBGM();
    EXPECT_EQ(music().clip(), before);

    // With one slot left, index 3 is past the end, -1 is before the start, and OpenNewRoom wants
    // slot 2. The null click clip covers a slot that exists but is empty.
    c().gameSfx.resize(1);
    Audio::clearPlayed();
    engine::Log::Capture log;
    c().GameFX(3);
    c().GameFX(-1);
    c().OpenNewRoom();
    c().clickSfx = nullptr;
    c().PlaceSFX();
    EXPECT_TRUE(Audio::played().empty());
    // Four calls play nothing, yet exactly three warnings with this text are expected, so a change
    // to which cases are logged will show up here.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "no effect clip"), 3);
}

// The newest controller takes over instance(). When it goes, the answer is null and does not fall
// back to the first controller, although that one is still in the scene.
TEST_F(AudioControllerTest, TheLastCreatedControllerAnswersUntilItIsGone) {
    boot();
    auto* second = engine::GameObject::create("Second")->addComponent<AudioController>();
    EXPECT_EQ(AudioController::instance(), second);
    engine::destroy(second->gameObject());
    step();
    EXPECT_EQ(AudioController::instance(), nullptr);
}

}  // namespace
