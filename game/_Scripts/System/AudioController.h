#pragma once
// The sound component of a home-game scene: the stored music, sound and vibration switches with
// their buttons, one random looping music track, the designer's effect clips and the tap effect.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"

class AudioController : public engine::Component {
public:
    using ClipPtr = std::shared_ptr<const engine::AudioClip>;

    // Settings keys of the switches: 1 on, 0 off.
    static constexpr std::string_view BgmKey = "Bgm";
    static constexpr std::string_view SfxKey = "Sfx";
    static constexpr std::string_view VibKey = "Vib";

    // The controller of the current scene: the last one created, null once it is gone.
    static AudioController* instance();

    // Designer-set.
    engine::Handle<engine::AudioSource> bgmSource;
    engine::Handle<engine::AudioSource> sfxSource;
    std::vector<ClipPtr> bgmsclip;
    // 0 loading curtain, 1 reward reel, 2 new room, 3 reward icon or level star.
    std::vector<ClipPtr> gameSfx;
    // 0 pick-up, 1 drop, 2 clear or trash removed, 3 box done.
    std::vector<ClipPtr> decorSfx;
    ClipPtr clickSfx;
    engine::SpritePtr onBtn;
    engine::SpritePtr offBtn;
    // Each may be absent.
    engine::Handle<engine::Button> btnSfx;
    engine::Handle<engine::Button> btnBgm;
    engine::Handle<engine::Button> btnVib;
    engine::TemplateRef clickEff;
    engine::TemplateRef placeEff;
    // The puff where a cleaning item thrown from a box settles by itself.
    engine::TemplateRef smokeEff;

    // Run-time switches, read from the settings store at creation.
    bool sfx = true;
    bool bgm = true;
    bool vib = true;

    // Effects: each plays once on the effects player, and does nothing while sounds are off.
    void GameFX(int index);
    // Also spawns the pick-up effect at the object's position.
    void DragSFX(engine::GameObject* object);
    void DropSFX();
    void ClearSFX();
    void GarbageBoxOpen();
    void GarbageBoxDone();
    void OpenNewRoom();
    // The click sound alone.
    void PlaceSFX();
    // The curtain's sound; also pauses the music.
    void Loading();

    // The tap effect at the pointer and the click sound (the effect spawns even with sounds off).
    void Click();

    // Stored toggles of the switch buttons.
    void OnOffBGM();
    void OnOffSFx();
    void OnOffVib();
    // Run-time only: nothing is stored.
    void TurnOnBgm();
    void TurnOffBGM();
    void TurnOffSfx();

    // Puts a random track of bgmsclip on the music player and plays it while music is on.
    void RandomBGM();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    // Plays the clip once at full volume when sounds are on.
    void PlayEffect(const ClipPtr& clip);
    static ClipPtr Slot(const std::vector<ClipPtr>& list, int index);
    void ShowSwitch(const engine::Handle<engine::Button>& button, bool on) const;
    void ResumeMusic();
};
