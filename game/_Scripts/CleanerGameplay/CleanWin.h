#pragma once
// The rules of a cleaning level's end: stars from misplaced items, the gem range of a star count,
// the best stars kept by level id, the level-up check, the finished room's record text and the
// level screenshot's file.

#include <filesystem>
#include <string>
#include <vector>

#include "_Scripts/Data/Enums.h"
#include "engine/core/math.h"

struct CleanWin {
    static constexpr int MaxStars = 5;
    static constexpr int ScreenshotSize = 800;

    // 5 minus the misplaced items, never below 1.
    static int Stars(int misplaced);
    // The reward of a star count is drawn from [low, high).
    struct GemRange {
        int low = 0;
        int high = 0;
    };
    static GemRange Gems(int stars);
    // One entry per level id: the list is padded with 0 up to the id and the entry raised to the
    // better count, so a level won out of order keeps its own entry.
    static void KeepBest(std::vector<int>& levelStar, int levelId, int stars);
    // Only a first win levels up, when the total with its stars reaches the threshold.
    static bool LevelsUp(bool firstWin, int totalStars, int stars, int allstar);
    // The level was won before: the saved "ModeLevelData" holds it.
    static bool Replay(int levelId);
    // "<class>+<id>+(<x>, <y>, <z>)+<order>+<scale x>", coordinates with two decimals.
    static std::string RecordText(Zet::PropClass pClass, int id, engine::Vec3 localPosition, int order, float scaleX);
    // "<data folder>/LevelScreenshot/<id>.png".
    static std::filesystem::path ScreenshotPath(int levelId);
};
