// Settings-store writes and reads, and a save-store save of a small record.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"

namespace {
namespace fs = std::filesystem;

// An engine over a fresh data folder for one benchmark, removed afterwards.
class Run {
public:
    Run() {
        std::random_device rd;
        folder_ = fs::temp_directory_path() / ("hm-bench-" + std::to_string(rd()));
        engine::EngineConfig config;
        config.dataPath = folder_;
        engine_ = std::make_unique<engine::Engine>(config);
    }
    ~Run() {
        // The engine is destroyed while its data folder still exists. The error_code overload then
        // keeps a failed removal from throwing out of the destructor.
        engine_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

private:
    fs::path folder_;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_PrefsSetInt(benchmark::State& state) {
    Run run;
    // Storing the key first means the loop measures overwriting an existing entry, and the
    // increment gives every write a new value.
    engine::Prefs::setInt("Gem", 0);
    int value = 0;
    for (auto _ : state) engine::Prefs::setInt("Gem", ++value);
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsGetInt(benchmark::State& state) {
    Run run;
    // Thirty other keys surround the one being read, so the lookup works on a store of 31 entries.
    for (int i = 0; i < 30; ++i) engine::Prefs::setInt("key " + std::to_string(i), i);
    engine::Prefs::setInt("Gem", 1250);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::getInt("Gem"));
}
BENCHMARK(BM_PrefsGetInt);

void BM_SaveStoreSaveRecord(benchmark::State& state) {
    Run run;
    // Seven other records are saved before timing starts, so the measured save does not run
    // against an empty store.
    for (const char* key : {"Tile", "Paint", "Window", "Bed", "Sofa", "Lamp"}) engine::SaveStore::save(key, std::string("0/1/2/"));
    engine::SaveStore::save("ModeLevelData", std::map<int, int>{{1, 3}, {2, 2}, {3, 1}});
    // Each inner list of string-first pairs becomes a JSON object, so this is two objects, the
    // first being {"propClass": 4, "id": 2}.
    const std::vector<nlohmann::json> reward{{{"propClass", 4}, {"id", 2}}, {{"propClass", 7}, {"id", 5}}};
    for (auto _ : state) engine::SaveStore::save("RewardProp", reward);
}
BENCHMARK(BM_SaveStoreSaveRecord);

}  // namespace

BENCHMARK_MAIN();
