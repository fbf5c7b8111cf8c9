/*
 * Boots the room-sort scene with its start-up hooks and checks that the settings controls, the
 * replay button and leaving the scene have their full effect. The constructor registers
 * everything, boots and waits for the curtain, so each test begins with a scene that accepts
 * touches. Taps go through injected pointer input, and their results are read from the music
 * source, the log of played sounds, the haptics switch and the stored settings. Two families of
 * switches act on the same settings, so a tap on one can be undone by a tap on the other.
 */
#include <string>
#include <vector>

#include "Korbit/Game/GameMasterInit.h"
#include "Korbit/Runtime/Core/StartHooks.h"
#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "Korbit/Runtime/Utilities/AudioManager/AudioManager.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"
#include "_Game 1/Scripts/Data/DataSettings.h"
#include "_Game 1/Scripts/Logic/Audio/GameBGM.h"
#include "_Game 1/Scripts/Logic/Settings/SettingButton.h"
#include "_Game 1/Scripts/Logic/Settings/SettingsToggle.h"
#include "_Game 1/Scripts/Logic/UI/UIButtonReplayMinigame.h"
#include "engine/audio/audio.h"
#include "engine/haptics/haptics.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform_utility.h"
#include "scenes/curtain_template.h"
#include "scenes/roomsort_scene.h"
#include "scenes/roomsort_settings.h"
#include "support/engine_fixture.h"

using Game::DataSettings;
using Game::RoomSort::LevelManager;

namespace {

// The shipped puzzle scene with the start-up hooks, on the shipped content.
class RoomSortSettingsTest : public testing_support::EngineTest {
protected:
    RoomSortSettingsTest() {
        engine::Log::setEcho(false);
        // Templates, hooks and the scene are registered before the boot: buildIndexOf looks up the
        // scene just added, and the hooks have to be in place when start-up runs.
        scenes::registerRoomSortTemplates();
        Korbit::RegisterStartHooks(engine());
        Game::GameMasterInit::Register(engine());
        engine().scenes().add(std::string(scenes::kRoomSortScene), scenes::buildRoomSortScene);
        engine().boot(engine().scenes().buildIndexOf(scenes::kRoomSortScene));
        // Lets the scene start before the curtain is polled. The wait below gives up after 120
        // frames, so a curtain that never lifts cannot hang the run.
        frames(3);
        // The curtain takes every touch until it has lifted.
        for (int frame = 0; frame < 120 && scenes::curtainCovers(); ++frame) step();
    }

    // A press and release on the object's middle, delivered as touches are.
    void tap(engine::Component* c) {
        const engine::Vec2 at = engine::RectTransformUtility::worldToScreenPoint(nullptr, c->transform()->position());
        engine::InputInjector::pointerDown(0, at);
        // A frame runs after each half of the tap, so the press is handled before the release
        // arrives. The click sounds on the press and the switch acts on the release, an order the
        // sound test depends on.
        step();
        engine::InputInjector::pointerUp(0, at);
        step();
    }
    template <class T>
    T* only() {
        // A count other than one is recorded as a failure but does not stop the test; the first
        // match is still returned, or null when there is none.
        auto all = engine::findObjectsOfType<T>();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? nullptr : all[0];
    }
    // Looked up again on each call, so it follows the track playing now. It needs a scene with one
    // music component whose track has started.
    engine::AudioSource* music() { return only<Game::GameBGM>()->asBGM().audioSource(); }
    int clicks() {
        int n = 0;
        // Each comparison adds 0 or 1. The log keeps muted sounds as well, so silent clicks are
        // counted too.
        for (const auto& p : engine::Audio::played()) n += p.clip == "ui_button_click";
        return n;
    }
};

TEST_F(RoomSortSettingsTest, TheSceneLoopsItsMusic) {
    ASSERT_NE(music(), nullptr);
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_TRUE(music()->loop());
    EXPECT_EQ(music()->clip()->name(), "room_sort_music");
}

TEST_F(RoomSortSettingsTest, EachSwitchChangesMusicSoundAndHapticsAtOnce) {
    // The button turns the music off and the toggle of the other family turns it back on, which
    // shows that both work on one setting.
    tap(only<Game::SettingMusicButton>());
    EXPECT_FLOAT_EQ(Korbit::AudioManager::volumeMusic().value(), 0.0f);
    EXPECT_TRUE(music()->mute());
    EXPECT_EQ(clicks(), 1);
    tap(only<Game::SettingsToggleMusic>());
    EXPECT_FALSE(music()->mute());

    tap(only<Game::SettingSoundButton>());
    EXPECT_FLOAT_EQ(Korbit::AudioManager::volumeSound().value(), 0.0f);
    tap(only<Game::SettingsToggleSound>());
    // That press's click was still silent; the switch turned sounds back on when released.
    EXPECT_TRUE(engine::Audio::played().back().muted);
    EXPECT_FLOAT_EQ(DataSettings::soundVolume().value(), 1.0f);

    tap(only<Game::SettingVibrationButton>());
    EXPECT_FALSE(engine::Haptics::enabled());
    tap(only<Game::SettingsToggleVibration>());
    EXPECT_TRUE(engine::Haptics::enabled());
    // Six taps give six clicks, including the muted one from the press that turned sound back on.
    EXPECT_EQ(clicks(), 6);
}

TEST_F(RoomSortSettingsTest, ReplayRestartsTheCurrentLevelFromItsFirstStage) {
    // The event carries no level, so the stored index decides which one is loaded. Level 1 is used
    // because the test needs a second stage to move on to.
    Game::DataRoomSort::index().setValue(1);
    Korbit::StaticBus<Game::EventLevelReplay>::Post();
    seconds(1.0f);
    LevelManager* manager = LevelManager::instance();
    ASSERT_GT(manager->stages().size(), 1u);
    // Advances directly, without solving the first stage. The restart can only be seen from a
    // stage other than 0.
    manager->LoadNextStage();
    seconds(1.0f);
    ASSERT_EQ(LevelManager::Stage(), 1);

    tap(only<Game::UIButtonReplayMinigame>());
    seconds(1.0f);
    EXPECT_EQ(LevelManager::Stage(), 0);
    // Replay resets the stage but must leave the level index alone.
    EXPECT_EQ(Game::DataRoomSort::index().value(), 1);
}

TEST_F(RoomSortSettingsTest, LeavingThePuzzleStopsItsMusic) {
    engine().scenes().add("Elsewhere", [] {});
    engine().scenes().loadScene("Elsewhere");
    frames(2);
    // Counts all playing sources, so neither the music nor any other sound may outlive the scene.
    EXPECT_EQ(engine::Audio::playingCount(), 0);
}

TEST_F(RoomSortSettingsTest, ThePlayThroughStepFlipsEachSwitchOnceAndPressesReplay) {
    std::vector<std::string> lines;
    auto* check = engine::GameObject::create("Check")->addComponent<scenes::RoomSortSettingsCheck>();
    // Set before the first step so that no line is missed. It captures the local list by
    // reference, so the component must not report after this test ends.
    check->report = [&](const std::string& line) { lines.push_back(line); };
    // Bounded at 300 frames: a check that never finishes fails the assertion below and does not
    // loop forever.
    for (int i = 0; i < 300 && !check->done(); ++i) step();
    ASSERT_TRUE(check->done());
    // Asserted before the indexing below, which reads up to lines[7].
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines.back(), "settings done");
    EXPECT_NE(lines[1].find("music volume 0.00"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("muted"), std::string::npos) << lines[1];
    EXPECT_NE(lines[3].find("haptics off"), std::string::npos) << lines[3];
    EXPECT_NE(lines[7].find("stage 1"), std::string::npos) << lines[7];
    // Each switch was flipped once: the two families undo each other.
    EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), 1.0f);
    EXPECT_TRUE(DataSettings::vibration().value());
}

}  // namespace
