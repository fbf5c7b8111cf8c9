/*
 * Takes a scene change through a small state machine: fade in, release the held scene, wait for
 * it, fade out, go idle. SceneLoaderHelper makes the loader on first need, constructs it and
 * passes requests on; with no loader it loads the scene directly. Delayed calls end the two fades,
 * while update() polls the load in between. Construct must come before Load, because it registers
 * the states and sets Idle, the state in which Load accepts a request.
 */
#include "Korbit/Runtime/Utilities/Scene/SceneLoader.h"

#include <string>

#include "Korbit/Runtime/Core/CFactory.h"
#include "Korbit/Runtime/Extensions/ExtensionsGameObject.h"
#include "engine/core/log.h"

namespace Korbit {
namespace {

struct LoaderStatics {
    engine::Handle<SceneLoader> _instance;
};
LoaderStatics& statics() { return engine::Engine::current().perRun<LoaderStatics>(); }

// Clip length over the time it should take; a zero time plays nothing and shows the clip's end.
float SpeedFor(float clipLength, float duration) { return duration > 0 ? clipLength / duration : 0.0f; }

}  // namespace

void SceneLoader::Construct() {
    _animator = getComponentInChildren<engine::Animator>(true);
    CalculateAnimSpeed();
    _stateMachine = StateMachine<State>();
    _stateMachine.AddState(State::FadeIn, [this] { State_OnFadeInStart(); });
    _stateMachine.AddState(State::Loading, StateMachine<State>::Action{}, [this] { State_OnLoadingUpdate(); });
    _stateMachine.AddState(State::FadeOut, [this] { State_OnFadeOutStart(); });
    _stateMachine.AddState(State::Idle);
    _stateMachine.ChangeState(State::Idle);
}

// With no animator or controller both speeds keep their values, at first 0. A 1-second clip
// configured to take 0.5 seconds gets speed 2.
void SceneLoader::CalculateAnimSpeed() {
    engine::Animator* animator = _animator.get();
    if (!animator || !animator->controller()) return;
    for (const engine::AnimationClip& clip : animator->controller()->animationClips()) {
        if (clip.name == s_fadeIn) _fadeInAnimSpeed = SpeedFor(clip.length, CFactory::sceneTransitionFadeInDuration());
        else if (clip.name == s_fadeOut) _fadeOutAnimSpeed = SpeedFor(clip.length, CFactory::sceneTransitionFadeOutDuration());
    }
}

void SceneLoader::start() {
    // Made during a request, the curtain stays up until the transition ends.
    if (!_stateMachine.currentState || _stateMachine.CurrentState() == State::Idle) gameObjectCached()->setActive(false);
}

void SceneLoader::Load(int sceneIndex) {
    // A request during a transition is dropped, not queued, so _sceneIndex and _sceneAsync keep
    // describing the running one.
    if (_stateMachine.CurrentState() != State::Idle) return;
    gameObjectCached()->setActive(true);
    _sceneIndex = sceneIndex;
    _stateMachine.ChangeState(State::FadeIn);
}

void SceneLoader::Reload() { Load(engine::Engine::current().scenes().activeScene().buildIndex); }

void SceneLoader::State_OnFadeInStart() {
    auto& scenes = engine::Engine::current().scenes();
    // Valid indices run from 0 to the count minus 1: with 3 scenes, both -1 and 3 take the reset
    // branch, so no operation left from before can pass the test below.
    if (_sceneIndex >= 0 && _sceneIndex < scenes.sceneCountInBuildSettings()) _sceneAsync = scenes.loadSceneAsync(_sceneIndex);
    else _sceneAsync.reset();
    if (!_sceneAsync) {
        engine::Log::error("SceneLoader: cannot load the scene at build index " + std::to_string(_sceneIndex));
        BackToIdle();
        return;
    }
    // Activation is held so that the new scene cannot appear while the curtain is still closing.
    _sceneAsync->allowSceneActivation = false;
    PlayState(s_fadeIn, _fadeInAnimSpeed);
    _tween.kill();
    // The load duration is a minimum wait on top of the fade: 0.5 and 1 second release the scene
    // after 1.5 seconds, however early it was ready.
    const float wait = CFactory::sceneTransitionFadeInDuration() + CFactory::sceneTransitionLoadDuration();
    // The final true runs the delay in unscaled time, so a time scale of zero does not stall the
    // transition.
    _tween = engine::tweens::delayedCall(
                 wait,
                 [this] {
                     _stateMachine.ChangeState(State::Loading);
                     if (_sceneAsync) _sceneAsync->allowSceneActivation = true;
                 },
                 true)
                 .setTarget(this);
}

void SceneLoader::State_OnLoadingUpdate() {
    if (_sceneAsync && _sceneAsync->isDone()) _stateMachine.ChangeState(State::FadeOut);
}

void SceneLoader::State_OnFadeOutStart() {
    _sceneAsync.reset();
    PlayState(s_fadeOut, _fadeOutAnimSpeed);
    _tween.kill();
    _tween = engine::tweens::delayedCall(CFactory::sceneTransitionFadeOutDuration(), [this] { BackToIdle(); }, true).setTarget(this);
}

void SceneLoader::PlayState(std::string_view state, float speed) {
    engine::Animator* animator = _animator.get();
    if (!animator) return;
    animator->setSpeed(speed);
    // Speed 0 would freeze a clip on its first frame, so it is started at normalised time 1, its
    // end, instead.
    animator->play(state, speed > 0 ? 0.0f : 1.0f);
}

// Reached after a refused load as well as after the fade-out; going back to Idle is what lets Load
// accept the next request.
void SceneLoader::BackToIdle() {
    _stateMachine.ChangeState(State::Idle);
    gameObjectCached()->setActive(false);
}

SceneLoader* SceneLoaderHelper::instance() { return statics()._instance.get(); }

// Without settings or a template it returns quietly and instance() stays null, so Load and Reload
// go direct; the next request tries again.
void SceneLoaderHelper::LazyInit() {
    auto& s = statics();
    if (s._instance || !CFactory::instance()) return;
    engine::TemplateRef prefab = CFactory::sceneTransitionPrefab();
    if (!prefab) return;
    engine::GameObject* copy = ExtensionsGameObject::Create(*prefab);
    SceneLoader* loader = copy->getComponent<SceneLoader>();
    if (!loader) {
        engine::Log::error("The curtain template " + prefab->name() + " has no SceneLoader");
        engine::destroy(copy);
        return;
    }
    // Construct runs before the loader is stored, since Load reads the state it sets.
    loader->Construct();
    // The curtain has to outlive the scene being replaced in order to fade out over the new one.
    engine::dontDestroyOnLoad(copy);
    s._instance = loader;
}

void SceneLoaderHelper::Load(int sceneIndex) {
    LazyInit();
    if (SceneLoader* loader = instance()) loader->Load(sceneIndex);
    else engine::Engine::current().scenes().loadScene(sceneIndex);
}

void SceneLoaderHelper::Reload() {
    LazyInit();
    if (SceneLoader* loader = instance()) loader->Reload();
    else engine::Engine::current().scenes().loadScene(engine::Engine::current().scenes().activeScene().buildIndex);
}

}  // namespace Korbit
