#pragma once
// The room-sort scene over a content folder of a test's own levels, stepped frame by frame, with
// helpers that inject presses and drags at world points.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Korbit/Runtime/Patterns/EventBus/StaticBus.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventBoard.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventCamera.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Factory/FactoryRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/BlockCell.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelBlock.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelGrid.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Touch/TouchManager.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "scenes/curtain_template.h"
#include "scenes/game_ui_templates.h"
#include "scenes/prop_templates.h"
#include "scenes/roomsort_scene.h"
#include "support/engine_fixture.h"

namespace roomsort_test {

using namespace Game::RoomSort;

// A cell of a stage text: value and the outside doors it owns ("U", "D", "L", "R").
struct C {
    int value;
    std::string doors;
};

// A stage text from rows of cells; every room gets a label named after its id.
inline std::string StageText(const std::vector<std::vector<C>>& rows, const std::string& extraNames = {}) {
    std::string cells;
    std::vector<int> ids;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const C& c = rows[i][j];
            if (!cells.empty()) cells += ",";
            cells += "{\"Value\":" + std::to_string(c.value) + ",\"I\":" + std::to_string(i) + ",\"J\":" + std::to_string(j);
            for (char d : c.doors) {
                const char* key = d == 'U' ? "DoorOutsideUp" : d == 'D' ? "DoorOutsideDown" : d == 'L' ? "DoorOutsideLeft" : "DoorOutsideRight";
                cells += std::string(",\"") + key + "\":true";
            }
            cells += "}";
            if (c.value > 0 && std::find(ids.begin(), ids.end(), c.value) == ids.end()) ids.push_back(c.value);
        }
    }
    std::string names = extraNames;
    for (int id : ids) {
        if (extraNames.find("\"" + std::to_string(id) + "\"") != std::string::npos) continue;
        if (!names.empty()) names += ",";
        names += "\"" + std::to_string(id) + "\":{\"Name\":\"Room " + std::to_string(id) + "\"}";
    }
    return "{\"Row\":" + std::to_string(rows.size()) + ",\"Column\":" + std::to_string(rows.front().size()) + ",\"Cells\":[" + cells +
           "],\"BlockNames\":{" + names + "}}";
}

// One posted event, as the tests compare them.
struct Posted {
    std::string name;
    Coordinate grid{-1, -1};
    Coordinate block{-1, -1};
    bool operator==(const Posted&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Posted& p) {
    return os << p.name << " " << p.grid.ToString() << " " << p.block.ToString();
}

class RoomSortTest : public testing_support::EngineTest {
protected:
    RoomSortTest() {
        engine::Log::setEcho(false);
        // The shipped content a mode scene stands on: sounds, the data store's designer data, the
        // props of the reel and its box. The levels are the test's own.
        const std::filesystem::path shipped = std::filesystem::path(HM_CONTENT_DIR) / "Resources";
        for (const char* part : {"Audio", "Data", "HomeData", "Paints", "Props", "Skeletons", "Tiles"}) {
            auto to = content_.path() / "Resources" / part;
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy(shipped / part, to, std::filesystem::copy_options::recursive);
        }
        // The toast a missing rewarded ad shows.
        std::filesystem::create_directories(content_.path() / "Resources" / "ScriptableObjectSingletons");
        std::filesystem::copy(shipped / "ScriptableObjectSingletons" / "Game.FactoryPrefab.json",
                              content_.path() / "Resources" / "ScriptableObjectSingletons" / "Game.FactoryPrefab.json");
    }
    ~RoomSortTest() override {
        for (auto& off : unsubscribe_) off();
    }

    // Levels are lists of stage texts; the settings asset lists them in order.
    void Levels(const std::vector<std::vector<std::string>>& levels, const std::string& settings = {}) {
        std::string list;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            std::string stages;
            for (std::size_t s = 0; s < levels[l].size(); ++s) {
                const std::string name = "RoomSort/L" + std::to_string(l) + "_S" + std::to_string(s);
                Write(name + ".json", levels[l][s]);
                stages += (stages.empty() ? "\"" : ",\"") + name + "\"";
            }
            const std::string level = "RoomSortLevels/L" + std::to_string(l);
            Write(level + ".json", "{\"Stages\":[" + stages + "]}");
            list += (list.empty() ? "\"" : ",\"") + level + "\"";
        }
        Write("ScriptableObjectSingletons/Game.FactoryRoomSort.json", "{\"Levels\":[" + list + "]" + settings + "}");
    }
    void Write(const std::string& resourcePath, const std::string& text) {
        auto file = content_.path() / "Resources" / resourcePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A fresh run over the written content with the saved index set, the scene loaded and started.
    void Open(int index = 0) {
        for (auto& off : unsubscribe_) off();
        unsubscribe_.clear();
        engine_.reset();
        engine::EngineConfig c = config();
        c.contentPath = content_.path();
        engine_ = std::make_unique<engine::Engine>(c);
        scenes::registerRoomSortTemplates();
        scenes::registerPropTemplates();
        scenes::registerGameUiTemplates();
        engine().scenes().add(std::string(scenes::kRoomSortScene), scenes::buildRoomSortScene);
        // The claims go home: a stand-in for the home scene.
        engine().scenes().add("MainScene", [] { engine::GameObject::create("Home stand-in"); });
        Game::DataRoomSort::index().setValue(index);
        Record();
        engine().scenes().loadScene(std::string(scenes::kRoomSortScene));
        step();
        step();
        // The curtain takes every touch until it has lifted.
        for (int frame = 0; frame < 120 && CurtainShown(); ++frame) step();
    }
    static std::string ActiveScene() { return engine::Engine::current().scenes().activeScene().name; }
    static bool CurtainShown() { return scenes::curtainCovers(); }

    LevelManager& manager() { return *LevelManager::instance(); }
    LevelGrid& grid() { return *manager().grid(); }
    LevelBlock& tray() { return *manager().block(); }
    Block& piece(int id) {
        Block* b = tray().TryGetBlockByID(id);
        if (!b) throw std::runtime_error("no piece " + std::to_string(id));
        return *b;
    }
    Block& wrapper(int id) { return *grid().TryGetBlockByID(id); }
    engine::Camera& camera() { return *TouchManager::instance()->_camera; }
    engine::Vec2 Screen(engine::Vec3 world) {
        const engine::Vec3 s = camera().worldToScreenPoint(world);
        return {s.x, s.y};
    }
    int index() { return Game::DataRoomSort::index().value(); }

    // Presses at a world point, drags to another in a few steps, releases; a frame after each.
    void Drag(engine::Vec3 from, engine::Vec3 to, bool release = true) {
        engine::InputInjector::pointerDown(0, Screen(from));
        step();
        for (int k = 1; k <= 5; ++k) {
            const float t = static_cast<float>(k) / 5;
            engine::InputInjector::pointerMove(0, Screen(from + (to - from) * t));
            step();
        }
        if (release) {
            engine::InputInjector::pointerUp(0, Screen(to));
            step();
        }
    }
    // Drags the piece of that room onto its own solution area.
    void Solve(int id) { Drag(piece(id).transform()->position(), wrapper(id).transform()->position()); }
    void SolveStage() {
        std::vector<int> ids;
        for (Block* b : tray().blocks()) ids.push_back(b->master()->ID);
        for (int id : ids) Solve(id);
    }

    // Every event of the puzzle posted since the last clear, in order.
    std::vector<Posted> posted;

    testing_support::TempDir content_;

private:
    template <class E>
    void Listen(const std::string& name) {
        auto token = Korbit::StaticBus<E>::Subscribe([this, name](E& e) {
            Posted p{name};
            if constexpr (requires { e.GridCoord; }) {
                p.grid = e.GridCoord;
                p.block = e.BlockCoord;
            }
            posted.push_back(p);
        });
        unsubscribe_.push_back([token] { Korbit::StaticBus<E>::Unsubscribe(token); });
    }
    void Record() {
        Listen<Game::EventLevelLoadStart>("LoadStart");
        Listen<Game::EventLevelLoadEnd>("LoadEnd");
        Listen<Game::EventLevelStageCreated>("StageCreated");
        Listen<EventLevelStageFitView>("StageFitView");
        Listen<EventLevelReadyToPlay>("ReadyToPlay");
        Listen<EventLevelStageTransition>("StageTransition");
        Listen<Game::EventLevelStageComplete>("StageComplete");
        Listen<EventLevelStageNext>("StageNext");
        Listen<Game::EventLevelComplete>("LevelComplete");
        Listen<Game::EventBlockOutsideGrid>("OutsideGrid");
        Listen<Game::EventDoorMatchAll>("DoorMatchAll");
        Listen<EventDoorMatch>("DoorMatch");
        Listen<EventDoorNotMatch>("DoorNotMatch");
        Listen<EventBlockSimulated>("BlockSimulated");
        Listen<EventBlockDropOnGrid>("DropOnGrid");
        Listen<EventTouchOnBlock>("TouchOnBlock");
        Listen<Game::EventTouchUp>("TouchUp");
        Listen<Game::EventCameraFitBounds>("CameraFitBounds");
        Listen<Game::EventBlockUpdatePosition>("BlockUpdatePosition");
    }
    std::vector<std::function<void()>> unsubscribe_;
};

// Names of the posted events only, skipping the given ones.
inline std::vector<std::string> Names(const std::vector<Posted>& list, const std::vector<std::string>& skip = {}) {
    std::vector<std::string> out;
    for (const auto& p : list)
        if (std::find(skip.begin(), skip.end(), p.name) == skip.end()) out.push_back(p.name);
    return out;
}

}  // namespace roomsort_test
