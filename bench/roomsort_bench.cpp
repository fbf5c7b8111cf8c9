// The board's per-frame drop check on an 8 x 8 plan of 12 rooms, 5 of them placed, with every cell
// view of the scene listening: one room dragged across, along and off the board, frame by frame.
// The same drag through the check written literally (map lookups each time) runs beside it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>

#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Block/Block.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelBlock.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelGrid.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "scenes/roomsort_scene.h"
#include "support/literal_drop_check.h"

namespace {

using namespace Game::RoomSort;

// A run of the puzzle scene over a content folder holding only the measured plan.
struct Board {
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    LevelGrid* grid = nullptr;
    Block* held = nullptr;
    std::vector<engine::Vec3> path;

    Board() {
        std::random_device rd;
        // The random suffix gives each Board its own folder, so a benchmark function that is
        // called again for a longer run starts without leftover files.
        folder = std::filesystem::temp_directory_path() / ("hm-bench-roomsort-" + std::to_string(rd()));
        // The files refer to one another by resource path: the singleton lists the level, and the
        // level lists the stage. Renaming one means changing the entry that points to it.
        Write("RoomSort/Bench.json", literal_check::EightByEightStage());
        Write("RoomSortLevels/Bench.json", R"({"Stages":["RoomSort/Bench"]})");
        Write("ScriptableObjectSingletons/Game.FactoryRoomSort.json", R"({"Levels":["RoomSortLevels/Bench"]})");
        engine::Log::setEcho(false);
        engine::EngineConfig c;
        c.dataPath = folder / "data";
        c.contentPath = folder / "content";
        engine = std::make_unique<engine::Engine>(c);
        scenes::registerRoomSortTemplates();
        engine->scenes().add(std::string(scenes::kRoomSortScene), scenes::buildRoomSortScene);
        engine->scenes().loadScene(std::string(scenes::kRoomSortScene));
        // These frames run before the manager is fetched, because everything below depends on the
        // loaded scene's grid and blocks.
        engine->step(1.0f / 60);
        engine->step(1.0f / 60);
        LevelManager* manager = LevelManager::instance();
        grid = manager->grid();
        // Each placed room goes through the steps of a real drop: it moves onto the grid's block
        // of the same id, is checked there, and is then released. The check comes before the
        // release, and the held room is selected only after all of these are down.
        for (int id : literal_check::kPlaced) {
            Block* piece = manager->block()->TryGetBlockByID(id);
            piece->transform()->setPosition(grid->TryGetBlockByID(id)->transform()->position());
            grid->CheckDropable(*piece);
            grid->OnTouchUp(piece);
        }
        held = manager->block()->TryGetBlockByID(literal_check::kHeld);
        Block::Selected() = held;
        path = literal_check::DragPath(grid->origin(), Game::FactoryRoomSort::cellSize());
    }
    ~Board() {
        // The engine goes before its folder is deleted. The raw grid and held pointers refer to
        // scene objects, so they must not be used after this.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // An output stream does not create directories, so the parents are made first. The temporary
    // stream closes at the end of its statement, which leaves the file complete before the engine
    // starts.
    void Write(const std::string& resourcePath, const std::string& text) {
        auto file = folder / "content" / "Resources" / resourcePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Moves by the difference between the target and the current corner, so each frame lands on
    // its path point wherever the last one ended: from corner (2, 3) to target (5, 3) the shift is
    // (3, 0). The index wraps, so the path must not be empty.
    void MoveTo(std::size_t frame) { held->transform()->translate(path[frame % path.size()] - held->TopLeftPos()); }
};

void BM_DropCheck(benchmark::State& state) {
    Board board;
    std::size_t frame = 0;
    for (auto _ : state) {
        // The move is timed here and in the literal benchmark alike, so both means include its
        // cost.
        board.MoveTo(frame++);
        board.grid->CheckDropable(*board.held);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
// The unit must stay microseconds in both registrations, because the reporter prints the adjusted
// times as "us" without converting them.
BENCHMARK(BM_DropCheck)->Unit(benchmark::kMicrosecond);

void BM_DropCheckLiteral(benchmark::State& state) {
    Board board;
    literal_check::LiteralDropCheck check(*board.grid);
    std::size_t frame = 0;
    for (auto _ : state) {
        board.MoveTo(frame++);
        check.CheckDropable(*board.held);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_DropCheckLiteral)->Unit(benchmark::kMicrosecond);

// Prints the runs as usual, then the board's mean per frame beside the literal check's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // A single run, or the mean of repetitions.
        for (const auto& run : runs)
            if (run.aggregate_name.empty() || run.aggregate_name == "mean") means_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto board = means_.find("BM_DropCheck"), literal = means_.find("BM_DropCheckLiteral");
        // A command-line filter can leave either benchmark out, and then no comparison is printed.
        // The last test also keeps the division below valid.
        if (board == means_.end() || literal == means_.end() || board->second <= 0) return;
        std::printf("drop check: %.2f us per frame, written literally: %.2f us per frame, %.2f times as fast (target: under 50 us)\n",
                    board->second, literal->second, literal->second / board->second);
    }

private:
    std::map<std::string, double> means_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
