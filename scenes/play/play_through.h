#pragma once
// A scripted play-through: a list of steps run one after another across scene loads, each driving
// the game only through injected pointer input and reporting what it saw.
//
// A step is a small class with a name and a routine:
//
//   class OpenShop : public scenes::PlayStep {
//   public:
//       std::string name() const override { return "shop"; }
//       engine::Routine run(scenes::PlayThrough& play) override {
//           co_await play.scene("DecorScene");
//           co_await play.tapButton("Shop");
//           play.say("opened");
//       }
//   };
//
// The route (scenes/play/route.cpp) lists the steps in playing order, one line each. A step that
// cannot go on calls `fail` and returns; a step that outlives its timeout fails the run too.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace scenes {

class PlayThrough;

class PlayStep {
public:
    virtual ~PlayStep() = default;
    // Prefixes the step's report lines.
    virtual std::string name() const = 0;
    // Seconds of unscaled time the step may take before the run fails.
    virtual float timeout() const { return 30; }
    virtual engine::Routine run(PlayThrough& play) = 0;
};

using PlayRoute = std::vector<std::unique_ptr<PlayStep>>;

// Runs its steps in order on an object that survives scene loads. Make it with `start`.
class PlayThrough : public engine::Component {
public:
    // A new play-through object kept across scene loads, running `route`; `report` gets each
    // line, `finished` the outcome once the last step ends or one fails.
    static PlayThrough* start(PlayRoute route, std::function<void(const std::string&)> report,
                              std::function<void(bool ok)> finished = {});

    PlayRoute steps;
    std::function<void(const std::string&)> report;
    std::function<void(bool ok)> finished;
    // What one step leaves for a later one, by a key the two agree on.
    std::map<std::string, std::string> notes;

    // A report line under the running step's name.
    void say(const std::string& line);
    // Ends the run as failed after the running step returns.
    void fail(const std::string& why);
    bool failed() const { return failed_; }
    bool done() const { return done_; }
    // The name of the step running now (empty before the first and after the last).
    const std::string& stepName() const { return stepName_; }
    // Every line reported so far, for tests.
    const std::vector<std::string>& lines() const { return lines_; }

    // Waits: the named scene active and `settleSeconds` of unscaled time after it became so.
    engine::Routine scene(std::string scene, float settleSeconds = 0.5f);
    // Waits for a predicate checked once a frame.
    static engine::Wait until(std::function<bool()> predicate) { return engine::Wait::until(std::move(predicate)); }
    static engine::Wait seconds(float s) { return engine::Wait::realtime(s); }
    // Waits until the scene's loading curtain, if it has one, has lifted and hidden itself.
    static engine::Routine curtainLifted();
    // Taps the button that leads to `scene`, then waits for that scene with its curtain lifted;
    // fails the run when there is no such button.
    engine::Routine enter(std::string button, std::string scene);

    // Input, all through the engine's injection with one finger.
    // A press and a release at a screen point, a frame apart, and a frame for the click to land.
    engine::Routine tap(engine::Vec2 screen);
    // Taps the centre of the first active, interactable button of that object name; fails the run
    // when there is none.
    engine::Routine tapButton(std::string objectName);
    // Presses at `from`, moves to `to` in `frames` even steps, rests `restFrames` and releases.
    engine::Routine drag(engine::Vec2 from, engine::Vec2 to, int frames = 8, int restFrames = 6);

    // Where a UI element's or a world object's centre appears on the screen.
    static engine::Vec2 screenOf(const engine::Transform& object);
    // Where a finger presses a world object: the middle of its collider, else its position.
    static engine::Vec3 touchPoint(const engine::Component& piece);
    // A world point on the main camera's screen.
    static engine::Vec2 worldToScreen(engine::Vec3 world);
    // The first active, interactable button with that object name, or null.
    static engine::Button* findButton(std::string_view objectName);

protected:
    void start() override;
    void update() override;

private:
    engine::Routine runAll();
    void finish(bool ok);

    std::string stepName_;
    float stepStarted_ = 0;
    float stepTimeout_ = 0;
    bool failed_ = false;
    bool done_ = false;
    std::vector<std::string> lines_;
};

}  // namespace scenes
