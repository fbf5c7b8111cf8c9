/*
 * Builds the music object and the top bar, and holds a check that works the bar's switches through
 * injected pointer input. The check gathers its targets in start; update then presses one,
 * releases it on a later frame, waits, and reports before moving to the next. Its reports combine
 * the current volumes and switches with the engine's audio and haptics records. A position kept in
 * each record makes every report list only what is new since the one before.
 */
#include "scenes/roomsort_settings.h"

#include <cstdint>
#include <memory>

#include <fmt/format.h>

#include "Korbit/Game/UIButtonSfx.h"
#include "Korbit/Runtime/Utilities/AudioManager/AudioManager.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"
#include "_Game 1/Scripts/Logic/Audio/GameBGM.h"
#include "_Game 1/Scripts/Logic/Settings/SettingButton.h"
#include "_Game 1/Scripts/Logic/Settings/SettingsToggle.h"
#include "_Game 1/Scripts/Logic/UI/UIButtonReplayMinigame.h"
#include "engine/audio/audio.h"
#include "engine/haptics/haptics.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform_utility.h"
#include "scenes/curtain_template.h"
#include "scenes/kit/kit.h"

namespace scenes {
namespace {

namespace palette = kit::palette;
using ClickSound = Game::OnKorbit::UIButtonSfx;

// The switches are placed 240 apart, so a width of 220 leaves a gap of 20 between neighbours.
constexpr engine::Vec2 kSwitchSize{220, 100};
constexpr int kFinger = 0;

// A sprite of one colour, for the switches' on and off icons.
engine::SpritePtr Solid(const std::string& name, engine::Color c) {
    auto texture = std::make_shared<engine::Texture>(name, 4, 4);
    std::vector<std::uint8_t> pixels;
    // 16 pixels of four bytes, red first and alpha last. Channels must lie in 0 to 1; the cast
    // drops the fraction, so 0.35 becomes 89.
    for (int i = 0; i < 16; ++i)
        for (float channel : {c.r, c.g, c.b, c.a}) pixels.push_back(static_cast<std::uint8_t>(channel * 255));
    texture->setPixels(pixels);
    return engine::Sprite::create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
}

// A SettingButton of type T: the "On" and "Off" objects, one of them shown.
template <class T>
void AddSettingButton(engine::Transform* row, const std::string& name, engine::Vec2 at) {
    // T must have the fields _goEnable and _goDisable. Both objects fill the same area and are
    // left active here; choosing the one to show is left to T.
    engine::RectTransform* area = kit::rect(row, name, kSwitchSize, at);
    kit::image(area, palette::accent);
    kit::makeButton<ClickSound>(*area->gameObject());
    engine::RectTransform* on = kit::fill(area, "On");
    kit::label(on, name + " on", kit::text::small, palette::paper);
    engine::RectTransform* off = kit::fill(area, "Off");
    kit::label(off, name + " off", kit::text::small, palette::ink);
    auto* button = area->gameObject()->addComponent<T>();
    button->_goEnable = on->gameObject();
    button->_goDisable = off->gameObject();
}

// A SettingsToggle of type T: one icon that swaps its sprite.
template <class T>
void AddSettingsToggle(engine::Transform* row, const std::string& name, engine::Vec2 at) {
    // Statics in a function template belong to each T separately, so every toggle type makes its
    // own pair of sprites once and keeps it.
    static const engine::SpritePtr on = Solid("SwitchOn", {0.35f, 0.75f, 0.4f, 1});
    static const engine::SpritePtr off = Solid("SwitchOff", {0.6f, 0.6f, 0.6f, 1});
    engine::RectTransform* area = kit::rect(row, name, kSwitchSize, at);
    // The button's background is itself the icon. White leaves the colours of the swapped sprites
    // as they are.
    engine::Image* icon = kit::image(area, palette::white);
    kit::makeButton<ClickSound>(*area->gameObject());
    kit::label(area, name, kit::text::small, palette::ink);
    auto* toggle = area->gameObject()->addComponent<T>();
    toggle->_imgIcon = icon;
    toggle->_txrOn = on;
    toggle->_txrOff = off;
}

std::string OnOff(bool on) { return on ? "on" : "off"; }

}  // namespace

void buildRoomSortSettings(engine::RectTransform* canvas) {
    auto* music = engine::GameObject::create("Music")->addComponent<Game::GameBGM>();
    music->_sfxBGM = engine::Resources::load<Korbit::AudioConfig>("Audio/RoomSortMusic");

    engine::RectTransform* bar = kit::stretch(kit::rect(canvas, "TopBar", {}), {0, 1}, {1, 1}, {0, 260});
    // With the pivot on the top edge and position zero, the bar hangs its full 260 units down from
    // the top of the canvas. A centred pivot would push 130 of them off the screen.
    bar->setPivot({0.5f, 1});
    bar->setAnchoredPosition({0, 0});
    // Settings take the left 72% of the bar and the replay slot the other 28%; both anchors must
    // change together.
    engine::RectTransform* settings = kit::stretch(kit::rect(bar, "Settings", {}), {0, 0}, {0.72f, 1});
    kit::image(settings, palette::panel);
    // Each row gets half of the bar's height, 130 units, which holds a switch 100 high.
    engine::RectTransform* buttons = kit::stretch(kit::rect(settings, "Buttons", {}), {0, 0.5f}, {1, 1});
    AddSettingButton<Game::SettingMusicButton>(buttons, "Music", {-240, 0});
    AddSettingButton<Game::SettingSoundButton>(buttons, "Sound", {0, 0});
    AddSettingButton<Game::SettingVibrationButton>(buttons, "Vibration", {240, 0});
    engine::RectTransform* toggles = kit::stretch(kit::rect(settings, "Toggles", {}), {0, 0}, {1, 0.5f});
    AddSettingsToggle<Game::SettingsToggleMusic>(toggles, "Music", {-240, 0});
    AddSettingsToggle<Game::SettingsToggleSound>(toggles, "Sound", {0, 0});
    AddSettingsToggle<Game::SettingsToggleVibration>(toggles, "Vibration", {240, 0});

    engine::RectTransform* replaySlot = kit::stretch(kit::rect(bar, "ReplaySlot", {}), {0.72f, 0}, {1, 1});
    kit::button<ClickSound>(replaySlot, "Replay", "Replay", {0, 0})->gameObject()->addComponent<Game::UIButtonReplayMinigame>();
}

void RoomSortSettingsCheck::Say(const std::string& line) const {
    // Calling an empty std::function throws, so without a receiver the line is dropped.
    if (report) report(line);
}

// Reading moves both positions forward, so each entry is returned once. With 3 sounds at the first
// call and 5 at the second, the second returns entries 3 and 4. This relies on the records only
// growing. Each piece starts with a space, so callers can append the result directly.
std::string RoomSortSettingsCheck::Recorded() {
    std::string text;
    const auto& played = engine::Audio::played();
    for (; _audioSeen < played.size(); ++_audioSeen) {
        const auto& p = played[_audioSeen];
        text += fmt::format(" [audio {} volume {:.2f}{}{}]", p.clip, p.volume, p.loop ? " loop" : "", p.muted ? " muted" : "");
    }
    const auto& felt = engine::Haptics::played();
    for (; _hapticsSeen < felt.size(); ++_hapticsSeen)
        text += fmt::format(" [haptic {}]", engine::hapticPresetName(felt[_hapticsSeen].played));
    return text.empty() ? " [nothing new]" : text;
}

void RoomSortSettingsCheck::start() {
    for (auto* b : engine::findObjectsOfType<Game::SettingButton>()) _targets.push_back(b->gameObject());
    for (auto* t : engine::findObjectsOfType<Game::SettingsToggle>()) _targets.push_back(t->gameObject());
    // Replay goes in last, so the switches are pressed before it acts on the level.
    if (auto* replay = engine::findObjectOfType<Game::UIButtonReplayMinigame>()) _targets.push_back(replay->gameObject());
    _started = true;
    // Reading the records here also uses up whatever was played before the check, which keeps it
    // out of the first press's report.
    Say("settings: music volume " + fmt::format("{:.2f}", Korbit::AudioManager::volumeMusic().value()) + ", sound volume " +
        fmt::format("{:.2f}", Korbit::AudioManager::volumeSound().value()) + ", haptics " + OnOff(engine::Haptics::enabled()) +
        "; recorded so far:" + Recorded());
}

void RoomSortSettingsCheck::update() {
    // Nothing is pressed, and no waiting frame is counted, while the curtain covers the scene.
    if (done() || curtainCovers()) return;
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    // The release was delivered some frames ago: report what it changed.
    if (engine::GameObject* pressed = _reported.get()) {
        _reported = nullptr;
        ReportPress(*pressed);
    }
    // One step past the last target is kept for the closing line. With 7 targets, step 7 says it
    // and moves on to 8, which is when done() turns true. With no targets it is said on the first
    // free update.
    if (_step == static_cast<int>(_targets.size())) {
        ++_step;
        Say("settings done");
        return;
    }
    engine::GameObject* target = _targets[_step].get();
    if (!target) {
        ++_step;
        return;
    }
    // Worked out afresh for the press and for the release, so a target that has moved in between
    // is still hit.
    const engine::Vec2 at = engine::RectTransformUtility::worldToScreenPoint(nullptr, target->transform()->position());
    if (!_pressed) {
        engine::InputInjector::pointerDown(kFinger, at);
        _pressed = true;
        return;
    }
    // Press and release fall in different updates, so the input system sees them as two separate
    // events in time.
    engine::InputInjector::pointerUp(kFinger, at);
    _pressed = false;
    _reported = target;
    // The next 10 updates only count down; the one after them reports this press and, in the same
    // call, starts on the next target.
    _waitFrames = 10;
    ++_step;
}

void RoomSortSettingsCheck::ReportPress(engine::GameObject& target) {
    // Both rows have a Music, a Sound and a Vibration, so the parent's name tells them apart:
    // "Buttons/Music" and "Toggles/Music". The target must have a parent.
    const std::string name = target.transform()->parent()->gameObject()->name() + "/" + target.name();
    if (target.getComponent<Game::UIButtonReplayMinigame>()) {
        // Stage() counts from zero and is reported from one; the level index is reported as
        // stored.
        Say("pressed " + name + ": level index " + std::to_string(Game::DataRoomSort::index().value()) + ", stage " +
            std::to_string(Game::RoomSort::LevelManager::Stage() + 1) + ";" + Recorded());
        return;
    }
    // Stays empty when there is no music object or it has no source yet, and the line then leaves
    // that part out.
    std::string music;
    if (auto* bgm = engine::findObjectOfType<Game::GameBGM>())
        if (auto* source = bgm->asBGM().audioSource())
            music = fmt::format(", music source volume {:.2f}{}", source->volume(), source->mute() ? " muted" : "");
    Say("pressed " + name + ": music volume " + fmt::format("{:.2f}", Korbit::AudioManager::volumeMusic().value()) +
        ", sound volume " + fmt::format("{:.2f}", Korbit::AudioManager::volumeSound().value()) + ", haptics " +
        OnOff(engine::Haptics::enabled()) + music + ";" + Recorded());
}

}  // namespace scenes
