#pragma once
// The scene-transition curtain: fades in over the screen, loads a scene by build index behind it
// with its activation held, and fades out once the new scene is there.

#include <memory>
#include <string_view>

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "Korbit/Runtime/Patterns/StateMachine/StateMachine.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "engine/tween/tweens.h"

namespace Korbit {

class SceneLoader : public MonoCached {
public:
    enum class State { Idle = 0, FadeIn = 1, Loading = 2, FadeOut = 3 };

    // Names of the curtain's two animation states and clips.
    static constexpr std::string_view s_fadeIn = "FadeIn";
    static constexpr std::string_view s_fadeOut = "FadeOut";

    // Finds the animator, fits the clip speeds to the configured durations and starts idle.
    void Construct();
    // Ignored unless idle.
    void Load(int sceneIndex);
    // Load of the active scene's build index.
    void Reload();
    void CalculateAnimSpeed();

    State state() const { return _stateMachine.CurrentState(); }
    float fadeInAnimSpeed() const { return _fadeInAnimSpeed; }
    float fadeOutAnimSpeed() const { return _fadeOutAnimSpeed; }
    int sceneIndex() const { return _sceneIndex; }

protected:
    void start() override;
    void update() override { _stateMachine.Update(); }
    void onDestroy() override { _tween.kill(); }

private:
    void State_OnFadeInStart();
    void State_OnLoadingUpdate();
    void State_OnFadeOutStart();
    // Plays a curtain state; a clip meant to take no time is shown at its end.
    void PlayState(std::string_view state, float speed);
    void BackToIdle();

    float _fadeInAnimSpeed = 0;
    float _fadeOutAnimSpeed = 0;
    int _sceneIndex = 0;
    std::shared_ptr<engine::AsyncOperation> _sceneAsync;
    engine::Handle<engine::Animator> _animator;
    StateMachine<State> _stateMachine;
    engine::Tween _tween;
};

// The one curtain of the run, made from the framework settings' template on first need.
class SceneLoaderHelper {
public:
    // Makes the curtain when there is none and a template is configured.
    static void LazyInit();
    // Through the curtain when there is one, else a direct load.
    static void Load(int sceneIndex);
    static void Reload();

    static SceneLoader* instance();
};

}  // namespace Korbit
