/*
 * Checks two families of settings switches, buttons that swap an "on" and an "off" object and
 * toggles that swap the sprite of one icon, against the saved settings, the audio volumes and the
 * haptics switch. The volume and vibration cases write the saved values first and build the
 * widgets afterwards, so the first look has to come from the save. Clicks then go through the
 * widgets, and the outcome is read back both from the stores and from what the widget shows. The
 * base types are checked apart, because they keep a flag of their own and must leave the saved
 * settings alone.
 */
#include <memory>
#include <string>
#include <vector>

#include "Korbit/Runtime/Utilities/AudioManager/AudioManager.h"
#include "_Game 1/Scripts/Data/DataSettings.h"
#include "_Game 1/Scripts/Logic/Settings/SettingButton.h"
#include "_Game 1/Scripts/Logic/Settings/SettingsToggle.h"
#include "engine/haptics/haptics.h"
#include "engine/ui/ui.h"
#include "minigame_fixture.h"

using Game::DataSettings;

namespace {

class SettingsSwitchesTest : public minigame_test::MinigameTest {
protected:
    void SetUp() override {
        // The icon checks compare sprite pointers, not pictures, so two sprites without a texture
        // and with equal rectangles will do, as long as they are separate objects.
        spriteOn_ = engine::Sprite::create(nullptr, engine::Rect{0, 0, 10, 10});
        spriteOff_ = engine::Sprite::create(nullptr, engine::Rect{0, 0, 10, 10});
    }

    // A two-object button of type T on a canvas.
    template <class T>
    T* addButton(engine::Transform* canvas) {
        engine::RectTransform* rect = engine::ui::createUIObject("Button", canvas);
        rect->gameObject()->addComponent<engine::Image>();
        rect->gameObject()->addComponent<engine::Button>();
        auto* on = engine::ui::createUIObject("On", rect)->gameObject();
        auto* off = engine::ui::createUIObject("Off", rect)->gameObject();
        auto* button = rect->gameObject()->addComponent<T>();
        // The two objects are linked after T has been added to an active object, unlike in
        // addToggle, where the links are in place before the creation step.
        button->_goEnable = on;
        button->_goDisable = off;
        return button;
    }
    // A one-icon switch of type T; the sprites are set before its creation step, as a template's are.
    template <class T>
    T* addToggle(engine::Transform* canvas) {
        engine::RectTransform* rect = engine::ui::createUIObject("Toggle", canvas);
        auto* icon = rect->gameObject()->addComponent<engine::Image>();
        rect->gameObject()->addComponent<engine::Button>();
        // While the object is inactive, the creation step of a component added to it is held back.
        // That leaves room to link the icon and both sprites; setActive(true) below then lets the
        // step run with everything in place.
        rect->gameObject()->setActive(false);
        auto* toggle = rect->gameObject()->addComponent<T>();
        toggle->_imgIcon = icon;
        toggle->_txrOn = spriteOn_;
        toggle->_txrOff = spriteOff_;
        rect->gameObject()->setActive(true);
        return toggle;
    }
    // Both objects are looked at, so a button showing both or neither counts as neither on nor
    // off. That is why a test may check showsOn and showsOff side by side: one being false does
    // not make the other true.
    static bool showsOn(const Game::SettingButton* b) { return b->_goEnable->activeSelf() && !b->_goDisable->activeSelf(); }
    static bool showsOff(const Game::SettingButton* b) { return !b->_goEnable->activeSelf() && b->_goDisable->activeSelf(); }
    bool iconOn(const Game::SettingsToggle* t) const { return t->_imgIcon->sprite() == spriteOn_; }
    bool iconOff(const Game::SettingsToggle* t) const { return t->_imgIcon->sprite() == spriteOff_; }

    engine::SpritePtr spriteOn_, spriteOff_;
};

// One row drives music and sound alike: the volume saved before the start, the look expected from
// it, and the volume after each of two clicks.
struct VolumeCase {
    float saved;
    bool shownOn;
    float afterOneClick;
    float afterTwoClicks;
};
// The 0.4 row pins down what happens to a partial volume: anything above 0 shows as on, the first
// click writes 0, and the second writes 1 rather than going back to 0.4.
const std::vector<VolumeCase> kVolumeCases = {{0.0f, false, 1.0f, 0.0f}, {1.0f, true, 0.0f, 1.0f}, {0.4f, true, 0.0f, 1.0f}};

TEST_F(SettingsSwitchesTest, MusicAndSoundButtonsFromSavedVolumes) {
    for (const auto& c : kVolumeCases) {
        SCOPED_TRACE(c.saved);
        restart();
        // The save has to come before boot, since the widgets made there take their first look
        // from it.
        saveSettings(c.saved, c.saved, true);
        Game::SettingMusicButton* music = nullptr;
        Game::SettingSoundButton* sound = nullptr;
        boot([&] {
            auto* canvas = engine::ui::createCanvas("Canvas")->transform();
            music = addButton<Game::SettingMusicButton>(canvas);
            sound = addButton<Game::SettingSoundButton>(canvas);
        });
        EXPECT_EQ(showsOn(music), c.shownOn);
        EXPECT_EQ(showsOff(music), !c.shownOn);
        EXPECT_EQ(showsOn(sound), c.shownOn);

        click(music);
        click(sound);
        // A click has to reach two places, the saved setting and the live volume of the audio
        // manager. A switch that wrote just one of them would fail here.
        EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), c.afterOneClick);
        EXPECT_FLOAT_EQ(DataSettings::soundVolume().value(), c.afterOneClick);
        EXPECT_FLOAT_EQ(Korbit::AudioManager::volumeMusic().value(), c.afterOneClick);
        EXPECT_FLOAT_EQ(Korbit::AudioManager::volumeSound().value(), c.afterOneClick);
        // The expected look follows from the expected volume: for 0.4 the first click gives 0, so
        // the button must show off.
        EXPECT_EQ(showsOn(music), c.afterOneClick > 0);

        click(music);
        click(sound);
        // The second click is checked crosswise, the saved value for music and the live volume for
        // sound, as the full set was compared after the first.
        EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), c.afterTwoClicks);
        EXPECT_FLOAT_EQ(Korbit::AudioManager::volumeSound().value(), c.afterTwoClicks);
        EXPECT_EQ(showsOn(sound), c.afterTwoClicks > 0);
    }
}

TEST_F(SettingsSwitchesTest, MusicAndSoundTogglesFromSavedVolumes) {
    for (const auto& c : kVolumeCases) {
        SCOPED_TRACE(c.saved);
        restart();
        saveSettings(c.saved, c.saved, true);
        Game::SettingsToggleMusic* music = nullptr;
        Game::SettingsToggleSound* sound = nullptr;
        boot([&] {
            auto* canvas = engine::ui::createCanvas("Canvas")->transform();
            music = addToggle<Game::SettingsToggleMusic>(canvas);
            sound = addToggle<Game::SettingsToggleSound>(canvas);
        });
        // Music is asked for the on sprite and sound for the off sprite; both were saved with the
        // same volume, so one row covers both looks.
        EXPECT_EQ(iconOn(music), c.shownOn);
        EXPECT_EQ(iconOff(sound), !c.shownOn);

        click(music);
        click(sound);
        EXPECT_FLOAT_EQ(Korbit::AudioManager::volumeMusic().value(), c.afterOneClick);
        EXPECT_FLOAT_EQ(Korbit::AudioManager::volumeSound().value(), c.afterOneClick);
        EXPECT_EQ(iconOn(music), c.afterOneClick > 0);

        click(music);
        click(sound);
        EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), c.afterTwoClicks);
        EXPECT_FLOAT_EQ(DataSettings::soundVolume().value(), c.afterTwoClicks);
        EXPECT_EQ(iconOn(sound), c.afterTwoClicks > 0);
    }
}

TEST_F(SettingsSwitchesTest, VibrationSwitchesFlipTheHapticsSwitch) {
    for (bool saved : {true, false}) {
        SCOPED_TRACE(saved);
        restart();
        // The volumes stay at 1 in both rounds; the last argument, the vibration setting, is what
        // varies.
        saveSettings(1.0f, 1.0f, saved);
        Game::SettingVibrationButton* button = nullptr;
        Game::SettingsToggleVibration* toggle = nullptr;
        boot([&] {
            auto* canvas = engine::ui::createCanvas("Canvas")->transform();
            button = addButton<Game::SettingVibrationButton>(canvas);
            toggle = addToggle<Game::SettingsToggleVibration>(canvas);
        });
        EXPECT_EQ(showsOn(button), saved);
        EXPECT_EQ(iconOn(toggle), saved);
        // No click has happened yet, so the haptics switch must have picked up the saved value
        // during the start.
        EXPECT_EQ(engine::Haptics::enabled(), saved);

        click(button);
        EXPECT_EQ(engine::Haptics::enabled(), !saved);
        EXPECT_EQ(showsOn(button), !saved);
        // The other family reads the saved value when it next draws.
        toggle->UpdateUI();
        EXPECT_EQ(iconOn(toggle), !saved);
        // The toggle flips what the button left in the save, not a state of its own. Starting from
        // true, the button makes it false and the toggle true again, so both stores end at the
        // value they began with.
        click(toggle);
        EXPECT_EQ(DataSettings::vibration().value(), saved);
        EXPECT_EQ(engine::Haptics::enabled(), saved);
    }
}

TEST_F(SettingsSwitchesTest, BaseClassesKeepTheirOwnFlag) {
    Game::SettingButton* button = nullptr;
    Game::SettingsToggle* toggle = nullptr;
    boot([&] {
        auto* canvas = engine::ui::createCanvas("Canvas")->transform();
        button = addButton<Game::SettingButton>(canvas);
        toggle = addToggle<Game::SettingsToggle>(canvas);
    });
    // With no setting behind them, the base types start as off, and one click turns each on.
    EXPECT_TRUE(showsOff(button));
    EXPECT_TRUE(iconOff(toggle));
    click(button);
    click(toggle);
    EXPECT_TRUE(showsOn(button));
    EXPECT_TRUE(iconOn(toggle));
    // The saved settings are untouched.
    EXPECT_FLOAT_EQ(DataSettings::musicVolume().value(), 1.0f);
    EXPECT_TRUE(DataSettings::vibration().value());
}

}  // namespace
