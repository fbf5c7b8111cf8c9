/*
 * Logs the lifecycle calls of one component and a timed routine that ends by quitting the
 * application.
 */
#include "scenes/demo_scene.h"

#include <string>

#include "engine/core/core.h"

namespace scenes {
namespace {

// Blinks a light a few times on a routine, then quits the application.
class DemoBlinker : public engine::Component {
public:
    int blinks = 3;
    void awake() override { engine::Log::info("demo: awake"); }
    void start() override {
        engine::Log::info("demo: start");
        // The count is passed by value, so changing blinks after start has no effect on the
        // running routine.
        startRoutine(run(this, blinks));
    }
    void onDestroy() override { engine::Log::info("demo: destroyed"); }

private:
    static engine::Routine run(DemoBlinker* self, int blinks) {
        for (int i = 1; i <= blinks; ++i) {
            // Waits before each log line: three blinks come at about 0.5, 1.0 and 1.5 seconds
            // after the start.
            co_await engine::Wait::seconds(0.5f);
            engine::Log::info("demo: blink " + std::to_string(i) + " at " + std::to_string(engine::Time::time()) + " s");
        }
        (void)self;
        engine::Application::quit();
    }
};

}  // namespace

void buildDemoScene() {
    auto* go = engine::GameObject::create("Demo Blinker");
    go->addComponent<DemoBlinker>()->blinks = 3;
}

}  // namespace scenes
