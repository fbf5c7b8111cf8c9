/*
 * Two play-through steps that wait for scenes by name and tap buttons by name. A tap that fails is
 * recorded in the PlayThrough and the routine still resumes, so failed() is checked after each tap
 * before going on.
 */
#include "scenes/play/boot_steps.h"

#include <string>

#include "engine/core/core.h"
#include "scenes/boot_scene.h"
#include "scenes/dressup_scene.h"

namespace scenes {

namespace {

class Boot : public PlayStep {
public:
    std::string name() const override { return "boot"; }
    engine::Routine run(PlayThrough& play) override {
        co_await play.scene(std::string(kBootScene), 0);
        co_await play.scene(std::string(kDressUpScene));
    }
};

class DressUpExit : public PlayStep {
public:
    std::string name() const override { return "dress-up exit"; }
    engine::Routine run(PlayThrough& play) override {
        co_await play.scene(std::string(kDressUpScene));
        co_await play.tapButton("ButtonExit");
        if (play.failed()) co_return;
        // The confirm popup scales in before its buttons take a tap.
        co_await PlayThrough::seconds(1);
        co_await play.tapButton("Yes");
        if (play.failed()) co_return;
        // Satisfied by whichever scene replaces the dress-up one; the name is read afresh on each
        // check and the log line then tells which it was.
        auto left = [] { return engine::Engine::current().scenes().activeScene().name != kDressUpScene; };
        co_await PlayThrough::until(left);
        play.say("left for \"" + engine::Engine::current().scenes().activeScene().name + "\"");
    }
};

}  // namespace

std::unique_ptr<PlayStep> bootStep() { return std::make_unique<Boot>(); }
std::unique_ptr<PlayStep> dressUpExitStep() { return std::make_unique<DressUpExit>(); }

}  // namespace scenes
