#pragma once
// An engine over a content folder of the test's own (the shipped Korbit settings assets and sounds,
// plus whatever the test writes), with the Korbit start hooks and the settings start-up.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Korbit/Game/GameMasterInit.h"
#include "Korbit/Runtime/Core/StartHooks.h"
#include "_Game 1/Scripts/Data/DataSettings.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/input/pointer.h"
#include "scenes/game_ui_templates.h"
#include "scenes/minigame_templates.h"
#include "support/engine_fixture.h"

namespace minigame_test {

class MinigameTest : public testing_support::EngineTest {
protected:
    MinigameTest() {
        static const bool registered = (scenes::registerMinigameTemplates(), true);
        (void)registered;
        engine::Log::setEcho(false);
        const std::filesystem::path shipped = std::filesystem::path(HM_CONTENT_DIR) / "Resources";
        for (const char* part : {"ScriptableObjectSingletons/Korbit", "Audio"}) {
            auto to = content_.path() / "Resources" / part;
            std::filesystem::create_directories(to);
            std::filesystem::copy(shipped / part, to, std::filesystem::copy_options::recursive);
        }
        restart();
    }

    // Ends this run and starts a new one over the same folders, as a restart of the process.
    void restart() {
        engine_.reset();
        engine::EngineConfig c = config();
        c.contentPath = content_.path();
        engine_ = std::make_unique<engine::Engine>(c);
    }

    // Saves the settings as a previous run left them, then starts a new run.
    void saveSettings(float music, float sound, bool vibration) {
        Game::DataSettings::musicVolume().setValue(music);
        Game::DataSettings::soundVolume().setValue(sound);
        Game::DataSettings::vibration().setValue(vibration);
        Game::DataSettings::Save();
        restart();
    }

    void writeAsset(const std::string& path, const nlohmann::json& j) {
        auto file = content_.path() / "Resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << j.dump(2);
    }

    // Boots a one-scene build list with the start hooks; the builder makes the scene's objects.
    void boot(std::function<void()> build = [] {}) {
        Korbit::RegisterStartHooks(engine());
        Game::GameMasterInit::Register(engine());
        engine().scenes().add("Test", std::move(build));
        engine().boot(engine().scenes().buildIndexOf("Test"));
        step();
    }

    // A left click as the event system delivers it: ignored by a locked or inactive button.
    static void click(engine::Component* c) {
        engine::PointerEventData e;
        c->getComponent<engine::Button>()->onPointerClick(e);
    }
    static bool interactable(engine::Component* c) { return c->getComponent<engine::Button>()->interactable(); }

    testing_support::TempDir content_;
};

}  // namespace minigame_test
