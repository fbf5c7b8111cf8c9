/*
 * Works out the results of a finished level as stateless functions: the caller passes in its lists
 * and totals, and only the replay check reads saved data.
 */
#include "_Scripts/CleanerGameplay/CleanWin.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/core/app.h"
#include "engine/store/save_store.h"

// With 2 misplaced items the result is 3; with 7 the difference is -2 and is raised to 1. A
// negative input counts as 0.
int CleanWin::Stars(int misplaced) { return std::clamp(MaxStars - std::max(0, misplaced), 1, MaxStars); }

CleanWin::GemRange CleanWin::Gems(int stars) {
    switch (std::clamp(stars, 1, MaxStars)) {
        case 1: return {7, 12};
        case 2: return {13, 17};
        case 3: return {18, 23};
        case 4: return {24, 30};
        default: return {35, 43};
    }
}

void CleanWin::KeepBest(std::vector<int>& levelStar, int levelId, int stars) {
    if (levelId < 0) return;
    const auto at = static_cast<std::size_t>(levelId);
    // With 2 entries and level id 4 the list grows to 5, and ids 2 and 3 read 0.
    if (levelStar.size() <= at) levelStar.resize(at + 1, 0);
    levelStar[at] = std::max(levelStar[at], stars);
}

// With 17 stars in total, 3 new ones and a threshold of 20, a first win levels up.
bool CleanWin::LevelsUp(bool firstWin, int totalStars, int stars, int allstar) { return firstWin && totalStars + stars >= allstar; }

bool CleanWin::Replay(int levelId) {
    const auto saved = engine::SaveStore::load<std::map<int, int>>("ModeLevelData", std::map<int, int>{});
    return saved.contains(levelId);
}

std::string CleanWin::RecordText(Zet::PropClass pClass, int id, engine::Vec3 p, int order, float scaleX) {
    return fmt::format("{}+{}+({:.2f}, {:.2f}, {:.2f})+{}+{}", Zet::enumName(pClass), id, p.x, p.y, p.z, order, scaleX);
}

std::filesystem::path CleanWin::ScreenshotPath(int levelId) {
    return engine::Application::persistentDataPath() / "LevelScreenshot" / (std::to_string(levelId) + ".png");
}
