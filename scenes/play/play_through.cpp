/*
 * Runs a route of steps as one coroutine and turns their taps and drags into injected pointer
 * events. runAll awaits each step in turn, while update watches the running step's clock and ends
 * the run if it takes too long. Both paths close through finish, which reports the outcome once. A
 * failure is a flag and not an exception: steps must return by themselves after fail, and runAll
 * reads the flag when they do.
 */
#include "scenes/play/play_through.h"

#include <fmt/format.h>

#include <utility>

#include "_Scripts/System/SceneLoading.h"
#include "_Scripts/UI/LoadingUI.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"

namespace scenes {

namespace {
// Shared by each press, move, release and cancel here, so the cancel on a timeout reaches
// whichever press is still down.
constexpr int kFinger = 0;

float now() { return engine::Time::unscaledTime(); }
}  // namespace

PlayThrough* PlayThrough::start(PlayRoute route, std::function<void(const std::string&)> report,
                                std::function<void(bool ok)> finished) {
    auto* object = engine::GameObject::create("PlayThrough");
    engine::dontDestroyOnLoad(object);
    // The route and callbacks are filled in after the component is added, so this relies on the
    // component's own start(), which launches runAll, coming later.
    auto* play = object->addComponent<PlayThrough>();
    play->steps = std::move(route);
    play->report = std::move(report);
    play->finished = std::move(finished);
    return play;
}

void PlayThrough::say(const std::string& line) {
    // A step named "home" turns "done" into "home: done"; with no running step the line has no
    // prefix.
    std::string text = stepName_.empty() ? line : stepName_ + ": " + line;
    lines_.push_back(text);
    if (report) report(text);
}

void PlayThrough::fail(const std::string& why) {
    // The first reason is kept: later calls neither report nor change anything.
    if (failed_) return;
    say("failed: " + why);
    failed_ = true;
}

void PlayThrough::start() { startRoutine(runAll()); }

void PlayThrough::update() {
    // The empty name keeps the clock from counting before the first step. With a timeout of 30,
    // exactly 30 seconds still passes.
    if (done_ || stepName_.empty() || now() - stepStarted_ <= stepTimeout_) return;
    // Called before finish, which clears the step name, so the line still says which step got
    // stuck.
    fail(fmt::format("no progress in {:.0f} s", stepTimeout_));
    // Without this the stuck step could wake up later and go on injecting input after the run has
    // ended.
    stopAllRoutines();
    // A finger left down would hold whatever it pressed.
    engine::InputInjector::pointerCancel(kFinger);
    finish(false);
}

engine::Routine PlayThrough::runAll() {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Name, start time and timeout are set together before the step runs, so update measures
        // each step by its own limit.
        stepName_ = steps[i]->name();
        stepStarted_ = now();
        stepTimeout_ = steps[i]->timeout();
        say(fmt::format("step {}/{}", i + 1, steps.size()));
        co_await steps[i]->run(*this);
        if (failed_) {
            finish(false);
            co_return;
        }
        say("done");
    }
    stepName_.clear();
    finish(true);
}

void PlayThrough::finish(bool ok) {
    // Lets the outcome be reported only once. The flag is set before the callback, which therefore
    // already sees done() as true.
    if (done_) return;
    done_ = true;
    stepName_.clear();
    say(ok ? "play-through done" : "play-through failed");
    if (finished) finished(ok);
}

engine::Routine PlayThrough::scene(std::string scene, float settleSeconds) {
    // If the scene is already active the wait ends at once, and the settling time counts from
    // then.
    auto active = [scene] { return engine::Engine::current().scenes().activeScene().name == scene; };
    co_await engine::Wait::until(active);
    say("in scene \"" + scene + "\"");
    co_await engine::Wait::realtime(settleSeconds);
}

engine::Routine PlayThrough::curtainLifted() {
    auto lifted = [] {
        Zet::SceneLoading* loading = Zet::SceneLoading::instance();
        // A scene without a loader, or a loader without a curtain, counts as lifted.
        return !loading || !loading->loading || !loading->loading->gameObject()->activeInHierarchy();
    };
    co_await engine::Wait::until(lifted);
}

engine::Routine PlayThrough::enter(std::string button, std::string scene) {
    co_await tapButton(std::move(button));
    // Without this return, a missing button would leave the routine waiting for a scene that
    // nobody opened, until the timeout.
    if (failed_) co_return;
    co_await this->scene(std::move(scene));
    co_await curtainLifted();
}

engine::Routine PlayThrough::tap(engine::Vec2 screen) {
    engine::InputInjector::pointerDown(kFinger, screen);
    co_await engine::Wait::nextFrame();
    engine::InputInjector::pointerUp(kFinger, screen);
    co_await engine::Wait::nextFrame();
    co_await engine::Wait::nextFrame();
}

engine::Routine PlayThrough::tapButton(std::string objectName) {
    engine::Button* button = findButton(objectName);
    if (!button) {
        fail("no button \"" + objectName + "\"");
        co_return;
    }
    const engine::Vec2 at = screenOf(*button->transform());
    say(fmt::format("tap \"{}\" at ({:.0f}, {:.0f})", objectName, at.x, at.y));
    co_await tap(at);
}

engine::Routine PlayThrough::drag(engine::Vec2 from, engine::Vec2 to, int frames, int restFrames) {
    engine::InputInjector::pointerDown(kFinger, from);
    co_await engine::Wait::nextFrame();
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last move land exactly on `to`: with 8 frames, t runs 0.125,
        // 0.25 and so on up to 1.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        engine::InputInjector::pointerMove(kFinger, from + (to - from) * t);
        co_await engine::Wait::nextFrame();
    }
    for (int i = 0; i < restFrames; ++i) co_await engine::Wait::nextFrame();
    engine::InputInjector::pointerUp(kFinger, to);
    co_await engine::Wait::nextFrame();
    co_await engine::Wait::nextFrame();
}

engine::Vec2 PlayThrough::screenOf(const engine::Transform& object) {
    const engine::Vec3 centre = object.position();
    // A UI element on a screen overlay is already in pixels; anything else goes through the camera.
    if (auto* canvas = object.gameObject()->getComponentInParent<engine::Canvas>()) {
        // A nested canvas is drawn as its root decides, so mode and camera are read from the root.
        engine::Canvas* root = canvas->rootCanvas() ? canvas->rootCanvas() : canvas;
        if (root->renderMode() == engine::RenderMode::ScreenSpaceOverlay)
            return engine::RectTransformUtility::worldToScreenPoint(nullptr, centre);
        // A root canvas without a camera of its own falls through to the main camera below.
        if (root->worldCamera()) return engine::RectTransformUtility::worldToScreenPoint(root->worldCamera(), centre);
    }
    return engine::RectTransformUtility::worldToScreenPoint(engine::Camera::main(), centre);
}

engine::Vec3 PlayThrough::touchPoint(const engine::Component& piece) {
    if (auto* collider = piece.gameObject()->getComponentInChildren<engine::Collider2D>()) return collider->bounds().center;
    return piece.transform()->position();
}

engine::Vec2 PlayThrough::worldToScreen(engine::Vec3 world) {
    engine::Camera* camera = engine::Camera::main();
    // With no main camera the world coordinates are returned as they are, not as pixels.
    const engine::Vec3 screen = camera ? camera->worldToScreenPoint(world) : world;
    return {screen.x, screen.y};
}

engine::Button* PlayThrough::findButton(std::string_view objectName) {
    // A hidden or disabled button of the same name is passed over and the search goes on, so it
    // does not mask a usable one.
    for (engine::Button* button : engine::findObjectsOfType<engine::Button>())
        if (button->gameObject()->name() == objectName && button->isActiveAndEnabled() && button->interactable())
            return button;
    return nullptr;
}

}  // namespace scenes
