/*
 * Plays music and one-shot effects through two separate players, governed by switches that awake
 * reads from the settings before start acts on them. Indexed effects go through Slot, which turns
 * a bad index into null, and then PlayEffect, which ignores null clips and stays silent while
 * sounds are off. Music starts with a random track, and ResumeMusic brings it back after a pause.
 * The button toggles store their new state, whereas the TurnOn and TurnOff methods change memory
 * alone.
 */
#include "_Scripts/System/AudioController.h"

#include <string>

#include "_Scripts/System/EventManager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"

namespace {

struct AudioStatics {
    engine::Handle<AudioController> instance;
};

AudioStatics& statics() { return engine::Engine::current().perRun<AudioStatics>(); }

// Creates the switch as on when the player never set it, then reads it.
bool readSwitch(std::string_view key) {
    if (!engine::Prefs::hasKey(key)) engine::Prefs::setInt(key, 1);
    // A stored value other than 1 counts as off.
    return engine::Prefs::getInt(key) == 1;
}

void storeSwitch(std::string_view key, bool on) { engine::Prefs::setInt(key, on ? 1 : 0); }

}  // namespace

AudioController* AudioController::instance() { return statics().instance.get(); }

void AudioController::awake() {
    // Nothing resets this on destruction; the handle itself reads as null once the component is
    // gone.
    statics().instance = this;
    bgm = readSwitch(BgmKey);
    sfx = readSwitch(SfxKey);
    vib = readSwitch(VibKey);
}

void AudioController::start() {
    if (engine::Button* b = btnSfx.get()) b->onClick.add(this, &AudioController::OnOffSFx);
    if (engine::Button* b = btnBgm.get()) b->onClick.add(this, &AudioController::OnOffBGM);
    if (engine::Button* b = btnVib.get()) b->onClick.add(this, &AudioController::OnOffVib);
    if (EventManager* hub = EventManager::instance()) {
        hub->clear.add(this, &AudioController::ClearSFX);
        hub->clearAll.add(this, &AudioController::ClearSFX);
        hub->loadingSfx.add(this, &AudioController::Loading);
    }
    // With tracks in the list this already starts the music when it is on, and ResumeMusic below
    // then changes nothing. With an empty list ResumeMusic is what starts the player's own clip,
    // and the pause quiets a player that was already running.
    RandomBGM();
    if (engine::AudioSource* music = bgmSource.get()) {
        if (bgm) ResumeMusic();
        else music->pause();
    }
    ShowSwitch(btnBgm, bgm);
    ShowSwitch(btnSfx, sfx);
}

void AudioController::update() {
    // No UI test is made, so a press on a button also gives the tap effect and click sound.
    if (engine::Input::getMouseButtonDown(0)) Click();
}

void AudioController::GameFX(int index) { PlayEffect(Slot(gameSfx, index)); }

void AudioController::DragSFX(engine::GameObject* object) {
    // PlayEffect tests the switch itself, but the spawned effect has to be held back as well.
    if (!sfx) return;
    PlayEffect(Slot(decorSfx, 0));
    if (object && placeEff) placeEff->instantiate(object->transform()->position(), engine::Quat::identity());
}

void AudioController::DropSFX() { PlayEffect(Slot(decorSfx, 1)); }
void AudioController::ClearSFX() { PlayEffect(Slot(decorSfx, 2)); }
void AudioController::GarbageBoxOpen() { PlayEffect(Slot(decorSfx, 2)); }
void AudioController::GarbageBoxDone() { PlayEffect(Slot(decorSfx, 3)); }
void AudioController::OpenNewRoom() { PlayEffect(Slot(gameSfx, 2)); }
void AudioController::PlaceSFX() { PlayEffect(clickSfx); }

void AudioController::Loading() {
    // With sounds off this returns before the pause, so the music plays on behind the curtain.
    if (!sfx) return;
    PlayEffect(Slot(gameSfx, 0));
    if (engine::AudioSource* music = bgmSource.get()) music->pause();
}

void AudioController::Click() {
    if (clickEff) {
        // Without a main camera there is no world point to put the effect at.
        if (engine::Camera* cam = engine::Camera::main()) {
            // The 10 units along z carry the point away from the camera: a point at z -10, where
            // CameraUtilities keeps its camera, ends at z 0.
            const engine::Vec3 point = cam->screenToWorldPoint(engine::Input::mousePosition()) + engine::Vec3{0, 0, 1} * 10.0f;
            clickEff->instantiate(point, engine::Quat::identity());
        }
    }
    PlayEffect(clickSfx);
}

void AudioController::OnOffBGM() {
    bgm = !bgm;
    storeSwitch(BgmKey, bgm);
    if (engine::AudioSource* music = bgmSource.get()) {
        // Resuming keeps the current track, unlike TurnOnBgm, which picks a new one.
        if (bgm) ResumeMusic();
        else music->pause();
    }
    ShowSwitch(btnBgm, bgm);
}

void AudioController::OnOffSFx() {
    sfx = !sfx;
    storeSwitch(SfxKey, sfx);
    ShowSwitch(btnSfx, sfx);
}

void AudioController::OnOffVib() {
    vib = !vib;
    storeSwitch(VibKey, vib);
    ShowSwitch(btnVib, vib);
}

void AudioController::TurnOnBgm() {
    bgm = true;
    RandomBGM();
}

void AudioController::TurnOffBGM() {
    bgm = false;
    // Stopped rather than paused, so ResumeMusic would start the track with play instead of
    // unPause.
    if (engine::AudioSource* music = bgmSource.get()) music->stop();
}

void AudioController::TurnOffSfx() { sfx = false; }

void AudioController::RandomBGM() {
    engine::AudioSource* music = bgmSource.get();
    // With no tracks there is nothing to choose; the player keeps what it has.
    if (!music || bgmsclip.empty()) return;
    // The upper bound is exclusive: three tracks give an index from 0 to 2. The same track can be
    // picked twice running.
    music->setClip(bgmsclip[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(bgmsclip.size())))]);
    if (bgm) music->play();
}

void AudioController::PlayEffect(const ClipPtr& clip) {
    if (!sfx) return;
    engine::AudioSource* player = sfxSource.get();
    if (!player || !clip) return;
    player->playOneShot(clip);
    player->setVolume(1);
}

AudioController::ClipPtr AudioController::Slot(const std::vector<ClipPtr>& list, int index) {
    // Slot runs before PlayEffect looks at the switch, so the warning is logged even with sounds
    // off. With three clips, index 3 is the first one refused.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::warning("AudioController: no effect clip in slot " + std::to_string(index));
        return nullptr;
    }
    return list[static_cast<std::size_t>(index)];
}

void AudioController::ShowSwitch(const engine::Handle<engine::Button>& button, bool on) const {
    engine::Button* b = button.get();
    if (!b) return;
    // A button whose target graphic is not an Image keeps its look.
    if (auto* image = dynamic_cast<engine::Image*>(b->targetGraphic())) image->setSprite(on ? onBtn : offBtn);
}

void AudioController::ResumeMusic() {
    engine::AudioSource* music = bgmSource.get();
    if (!music) return;
    // A paused track goes on from where it was, one that is not playing is started, and one
    // already playing is left alone so that it does not restart.
    if (music->isPaused()) music->unPause();
    else if (!music->isPlaying()) music->play();
}
