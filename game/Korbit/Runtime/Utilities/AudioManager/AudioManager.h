#pragma once
// Sound playback from sound assets on pooled player objects that follow the music or sound volume
// and go back to the pool when their clip has played.

#include <cstdint>
#include <memory>

#include "Korbit/Runtime/Data/CValue.h"
#include "Korbit/Runtime/Mono/MonoCached.h"
#include "Korbit/Runtime/Patterns/Singleton/MonoSingleton.h"
#include "Korbit/Runtime/Utilities/AudioManager/AudioConfig.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/object_pool.h"
#include "engine/tween/tweens.h"

namespace framework {

template <Build B>
class AudioManager;
template <Build B>
class AudioPlayHandle;

// One pooled player: an audio source playing one sound asset at a time.
template <Build B>
class AudioScript : public MonoCached<B> {
public:
    static std::string_view FullName() {
        static const std::string name = QualifiedName<B>("AudioScript");
        return name;
    }

    // Stops the sound and gives the player back to the pool; nothing once the app is quitting or
    // when the player is already back in the pool.
    void Stop() {
        if (AudioManager<B>::isDestroyed() || _inPool) return;
        _tween.kill();
        if (auto* source = audioSource()) source->stop();
        AudioManager<B>::ReturnPool(this);
    }
    // The source on the player's object, looked up again when missing.
    engine::AudioSource* audioSource() {
        if (!_audioSource) _audioSource = this->template getComponent<engine::AudioSource>();
        return _audioSource.get();
    }
    const std::shared_ptr<const AudioConfig<B>>& config() const { return _config; }

protected:
    void awake() override { _audioSource = this->template getComponent<engine::AudioSource>(); }
    void start() override {
        // Pooled players hear volume changes too.
        AudioManager<B>::volumeSound().eventValueChanged.add(this, &AudioScript::OnVolumeChanged);
        AudioManager<B>::volumeMusic().eventValueChanged.add(this, &AudioScript::OnVolumeChanged);
    }
    void onDestroy() override { _tween.kill(); }

private:
    friend class AudioManager<B>;
    friend class AudioPlayHandle<B>;

    void Construct(std::shared_ptr<const AudioConfig<B>> config, bool loop) {
        _config = std::move(config);
        engine::AudioSource* source = audioSource();
        source->setClip(_config->clip());
        source->setLoop(loop);
        source->setMinDistance(_config->distance().x);
        source->setMaxDistance(_config->distance().y);
        source->setSpatialBlend(_config->is3D() ? 1.0f : 0.0f);
        ApplyVolume();
        source->play();
    }
    void OnVolumeChanged(float) { ApplyVolume(); }
    void ApplyVolume() {
        if (!_config) return;
        float level = _config->type() == AudioType::Music ? AudioManager<B>::volumeMusic().value()
                                                          : AudioManager<B>::volumeSound().value();
        float volume = _config->volumeScale() * level;
        if (auto* source = audioSource()) {
            source->setMute(volume <= 0);
            source->setVolume(volume);
        }
    }

    std::shared_ptr<const AudioConfig<B>> _config;
    engine::Handle<engine::AudioSource> _audioSource;
    engine::Tween _tween;
    // Counts the plays of this player, so a handle of an earlier play no longer reaches it.
    std::uint64_t _play = 0;
    bool _inPool = false;
};

// What Play returns: one play of a sound on a player. Once that play has ended (the player went
// back to the pool, or plays something else now) the handle reads empty and Stop does nothing.
template <Build B>
class AudioPlayHandle {
public:
    AudioPlayHandle() = default;
    AudioPlayHandle(std::nullptr_t) {}

    // The player while it still plays this sound.
    AudioScript<B>* get() const {
        AudioScript<B>* p = _player.get();
        return p && !p->_inPool && p->_play == _play ? p : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    AudioScript<B>* operator->() const {
        if (AudioScript<B>* p = get()) return p;
        throw engine::NullReferenceError("The sound is no longer playing on this player");
    }
    void Stop() const {
        if (AudioScript<B>* p = get()) p->Stop();
    }
    engine::AudioSource* audioSource() const {
        AudioScript<B>* p = get();
        return p ? p->audioSource() : nullptr;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    friend class AudioManager<B>;
    AudioPlayHandle(AudioScript<B>* player, std::uint64_t play) : _player(player), _play(play) {}
    engine::Handle<AudioScript<B>> _player;
    std::uint64_t _play = 0;
};

// Persistent single instance (scene object "<build>.AudioManager") that holds the player pool.
template <Build B>
class AudioManager : public MonoSingleton<B, AudioManager<B>> {
    using Base = MonoSingleton<B, AudioManager<B>>;
    using Player = engine::Handle<AudioScript<B>>;

public:
    static std::string_view FullName() {
        static const std::string name = QualifiedName<B>("AudioManager");
        return name;
    }

    // Both 1 at first; they live for the run and are not saved here.
    static ObservableValue<B, float>& volumeMusic() { return volumes().music; }
    static ObservableValue<B, float>& volumeSound() { return volumes().sound; }

    // Plays the asset on a pooled player; a missing asset or clip plays nothing and gives an empty
    // handle. A sound that does not loop goes back to the pool after its clip's length of game time.
    static AudioPlayHandle<B> Play(const std::shared_ptr<const AudioConfig<B>>& config, bool loop = false) {
        if (!config || !config->clip()) return {};
        AudioManager* manager = Base::instance();
        if (!manager) return {};
        AudioScript<B>* player = manager->_pool->get().get();
        std::uint64_t play = ++player->_play;
        player->Construct(config, loop);
        player->_tween.kill();
        if (!loop) {
            Player held(player);
            player->_tween = engine::tweens::delayedCall(config->clip()->length(), [held, play] {
                if (held && held->_play == play) held->Stop();
            });
            player->_tween.setTarget(player);
        }
        return AudioPlayHandle<B>(player, play);
    }

    // Gives a player back to the pool (deactivated); a player already there is left alone.
    static void ReturnPool(AudioScript<B>* player) {
        if (!player || player->_inPool) return;
        if (AudioManager* manager = Base::instance()) manager->_pool->release(Player(player));
    }

    // Players made and players waiting in the pool.
    int playerCount() const { return _pool ? _pool->countAll() : 0; }
    int idlePlayerCount() const { return _pool ? _pool->countInactive() : 0; }

protected:
    void OnCreated() override {
        Base::OnCreated();
        typename engine::ObjectPool<Player>::Steps steps;
        // Made under the persistent manager at once: a player stopped before its first frame must
        // not go with the scene while it waits in the pool.
        steps.create = [this] {
            auto* go = engine::GameObject::create(FullNameOf<AudioScript<B>>());
            go->transform()->setParent(this->transform());
            go->template addComponent<engine::AudioSource>();
            return Player(go->template addComponent<AudioScript<B>>());
        };
        steps.onGet = [](Player& p) {
            p->_inPool = false;
            p->gameObjectCached()->setActive(true);
        };
        steps.onRelease = [](Player& p) {
            p->_inPool = true;
            p->gameObjectCached()->setActive(false);
        };
        steps.onDiscard = [](Player& p) {
            if (p) engine::destroy(p->gameObjectCached());
        };
        _pool = std::make_unique<engine::ObjectPool<Player>>(std::move(steps), true, 10, 10000);
    }

private:
    struct Volumes {
        ObservableValue<B, float> music{1.0f};
        ObservableValue<B, float> sound{1.0f};
    };
    static Volumes& volumes() { return engine::Engine::current().perRun<Volumes>(); }

    std::unique_ptr<engine::ObjectPool<Player>> _pool;
};

}  // namespace framework

namespace Korbit {
using AudioScript = framework::AudioScript<framework::KorbitBuild>;
using AudioManager = framework::AudioManager<framework::KorbitBuild>;
using AudioPlayHandle = framework::AudioPlayHandle<framework::KorbitBuild>;
}  // namespace Korbit
