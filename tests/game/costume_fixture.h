#pragma once
// Engines for the costume tests: over the shipped content with the sample preview templates, or
// over a content folder of the test's own with a catalogue it writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "engine/core/core.h"
#include "scenes/costume_templates.h"
#include "support/engine_fixture.h"

namespace costume_test {

// The shipped catalogue, its templates registered once for the whole program.
class CostumeTest : public testing_support::EngineTest {
protected:
    CostumeTest() {
        static const bool registered = (scenes::registerCostumeTemplates(), true);
        (void)registered;
        engine::Log::setEcho(false);
    }
};

// A preview template "Test/<skin>" of a costume made by hand.
inline std::string addTestCostume(const std::string& skin, Game::CostumeType type, int setIndex = 0) {
    const std::string name = "Test/" + skin;
    engine::Template::add(std::make_shared<engine::Template>(name, [=](engine::GameObject& root) {
        auto* c = root.addComponent<Game::Costume>();
        c->_skin = skin;
        c->_type = type;
        c->_setIndex = setIndex;
        c->_prefab = engine::Template::find(name);
    }));
    return name;
}

// An engine over a content folder holding only the catalogue the test writes.
class CustomCatalogueTest : public testing_support::EngineTest {
protected:
    CustomCatalogueTest() { engine::Log::setEcho(false); }

    void useCatalogue(const nlohmann::json& catalogue) {
        auto file = content_.path() / "Resources" / "ScriptableObjectSingletons" / "Game.FactoryCostume.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << catalogue.dump(2);
        engine_.reset();
        engine::EngineConfig c = config();
        c.contentPath = content_.path();
        engine_ = std::make_unique<engine::Engine>(c);
    }

    testing_support::TempDir content_;
};

}  // namespace costume_test
