/*
 * Checks what start-up does with the frame rate and with stored settings, and how later changes
 * spread. Values flow one way, from DataSettings to the audio manager and the haptics switch, so
 * the tests save or set the former and read the latter. Settings from an earlier run have to be
 * saved before boot, because that is when they are applied. Tests that go through several runs
 * call restart between them so that one run does not leak into the next.
 */
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "Korbit/Game/GameMasterInit.h"
#include "Korbit/Runtime/Utilities/AudioManager/AudioManager.h"
#include "_Game 1/Scripts/Data/DataSettings.h"
#include "engine/core/app.h"
#include "engine/haptics/haptics.h"
#include "minigame_fixture.h"

using Game::DataSettings;
using Korbit::AudioManager;

namespace {

class SettingsStartupTest : public minigame_test::MinigameTest {
protected:
    // Has to match the place where the game stores its settings: one test expects a file here
    // after a pause, another overwrites it with damaged content.
    std::filesystem::path blockFile() const { return dataPath() / "Korbit" / "Game.DataSettings"; }
};

// The platform and refresh rate are the input; the other two fields are the values expected after
// start-up.
struct CapCase {
    const char* platform;
    int refreshRate;
    int targetFrameRate;
    int vSyncCount;
};

// On phones the target is the lower of the refresh rate and 60, with vertical sync off: 90 gives
// 60, 30 gives 30. A rate of 0 or -5 tells nothing about the display, so it gives 60. On desktop
// platforms both values stay untouched, even at 30 Hz.
TEST_F(SettingsStartupTest, CapsTheFrameRateOnPhonesOnly) {
    // Before start-up the target is the engine's own (-1) and vertical sync is on (1).
    const std::vector<CapCase> cases = {
        {"Android", 90, 60, 0},       {"Android", 60, 60, 0},        {"Android", 30, 30, 0},
        {"IPhonePlayer", 120, 60, 0}, {"Android", 0, 60, 0},         {"Android", -5, 60, 0},
        {"LinuxPlayer", 90, -1, 1},   {"WindowsPlayer", 30, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " at " + std::to_string(c.refreshRate) + " Hz");
        restart();
        engine::Application::setPlatform(c.platform);
        engine::Screen::setRefreshRate(c.refreshRate);
        // Both outputs are put back in each round, so a desktop case is not judged by what a phone
        // case left behind.
        engine::Application::setTargetFrameRate(-1);
        engine::Application::setVSyncCount(1);
        Game::GameMasterInit::RuntimeInit();
        EXPECT_EQ(engine::Application::targetFrameRate(), c.targetFrameRate);
        EXPECT_EQ(engine::Application::vSyncCount(), c.vSyncCount);
    }
}

TEST_F(SettingsStartupTest, FirstRunHasFullVolumesAndVibrationOn) {
    // Switched off first, so the check below passes only if start-up itself applies the default.
    engine::Haptics::setEnabled(false);
    boot();
    EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), 1.0f);
    EXPECT_FLOAT_EQ(DataSettings::soundVolume().value(), 1.0f);
    EXPECT_TRUE(DataSettings::vibration().value());
    EXPECT_FLOAT_EQ(AudioManager::volumeMusic().value(), 1.0f);
    EXPECT_FLOAT_EQ(AudioManager::volumeSound().value(), 1.0f);
    EXPECT_TRUE(engine::Haptics::enabled());
    // A phone may end a paused app without further notice, so the settings have to be on disk
    // after a pause, even though nothing was changed.
    engine().pause(true);
    EXPECT_TRUE(std::filesystem::exists(blockFile()));
}

// Records, when it starts, what the audio manager and the haptics switch hold then.
class StartProbe : public engine::Component {
public:
    // Starting values that cannot pass: -1 is no valid volume, and true is the opposite of the
    // saved haptics setting. A probe that never started therefore fails the test.
    float music = -1, sound = -1;
    bool haptics = true;

protected:
    void start() override {
        music = AudioManager::volumeMusic().value();
        sound = AudioManager::volumeSound().value();
        haptics = engine::Haptics::enabled();
    }
};

TEST_F(SettingsStartupTest, SavedSettingsApplyBeforeAnySceneComponentStarts) {
    // All three values differ from the defaults, and the two volumes differ from each other, so
    // swapped volumes would show up.
    saveSettings(0.0f, 0.4f, false);
    StartProbe* probe = nullptr;
    boot([&] { probe = engine::GameObject::create("Probe")->addComponent<StartProbe>(); });
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->music, 0.0f);
    EXPECT_FLOAT_EQ(probe->sound, 0.4f);
    EXPECT_FALSE(probe->haptics);
}

TEST_F(SettingsStartupTest, LaterChangesReachTheAudioManagerAndHapticsAtOnce) {
    boot();
    auto music = std::make_shared<Korbit::AudioConfig>();
    music->Construct(engine::AudioClip::generate("tune", 4.0f));
    Korbit::AudioPlayHandle playing = AudioManager::Play(std::shared_ptr<const Korbit::AudioConfig>(music), true);
    ASSERT_TRUE(playing);
    // A new player hears volume changes from its first frame on.
    step();

    // No frame is stepped between a change and its check from here on, so each change has to
    // arrive within setValue.
    DataSettings::musicVolume().setValue(0.0f);
    EXPECT_FLOAT_EQ(AudioManager::volumeMusic().value(), 0.0f);
    DataSettings::soundVolume().setValue(0.0f);
    EXPECT_FLOAT_EQ(AudioManager::volumeSound().value(), 0.0f);
    // The tune is a sound-type asset, so it follows the sound volume.
    EXPECT_TRUE(playing.audioSource()->mute());
    // The music volume is still 0 here, so the unmuting also shows that it has no influence on
    // this sound.
    DataSettings::soundVolume().setValue(1.0f);
    EXPECT_FALSE(playing.audioSource()->mute());

    DataSettings::vibration().setValue(false);
    EXPECT_FALSE(engine::Haptics::enabled());
    // Emptied first so that the check sees only the next call. A haptic played while switched off
    // is not recorded at all, unlike a muted sound, which still enters the audio log.
    engine::Haptics::clearPlayed();
    engine::Haptics::play(engine::HapticPreset::MediumImpact);
    EXPECT_TRUE(engine::Haptics::played().empty());
    DataSettings::vibration().setValue(true);
    EXPECT_TRUE(engine::Haptics::enabled());
}

TEST_F(SettingsStartupTest, SavedVolumesOutsideTheRangeAreClamped) {
    struct Case {
        float saved;
        float read;
    };
    // 2.5 reads as 1, -1 as 0, and 0.25 is kept. NaN needs care because every ordered comparison
    // with it is false, so a plain clamp can let it through; it has to read as 0, not as the
    // default of 1.
    const std::vector<Case> cases = {{2.5f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // Removes the previous round's files before the restart, so each case reads only the
        // values it saves itself.
        std::filesystem::remove_all(dataPath() / "Korbit");
        restart();
        saveSettings(c.saved, c.saved, true);
        boot();
        EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), c.read);
        EXPECT_FLOAT_EQ(DataSettings::soundVolume().value(), c.read);
        EXPECT_FLOAT_EQ(AudioManager::volumeMusic().value(), c.read);
    }
}

TEST_F(SettingsStartupTest, DamagedSettingsFileGivesDefaults) {
    // These values are the opposite of the defaults, so the results below cannot have come from
    // the saved settings.
    saveSettings(0.0f, 0.0f, false);
    std::ofstream(blockFile(), std::ios::binary | std::ios::trunc) << "not a block";
    // Restarted after the damage so that boot has to read the file and cannot use values still
    // held in memory.
    restart();
    boot();
    EXPECT_FLOAT_EQ(AudioManager::volumeMusic().value(), 1.0f);
    EXPECT_FLOAT_EQ(AudioManager::volumeSound().value(), 1.0f);
    EXPECT_TRUE(engine::Haptics::enabled());
}

}  // namespace
