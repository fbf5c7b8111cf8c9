#pragma once
// The cleaning level's templates: the cleaning items made from the JSON records under
// content/Resources/LevelItem (each record's resource path "LevelItem/<file>" names its template,
// file-name order gives each class its ids), one level room per house room ("Level/<room>") with
// its garbage layouts, old furniture and buttons, the decoration and gift boxes, the misplacement
// marker and the smoke puff.

#include <string_view>

namespace scenes {

inline constexpr const char* kCleanerDotTemplate = "Cleaner/Dot";
inline constexpr const char* kCleanerSmokeTemplate = "Cleaner/Smoke";
inline constexpr const char* kDecorationBoxTemplate = "Cleaner/DecorationBox";
inline constexpr const char* kGiftBoxTemplate = "Cleaner/GiftBox";
inline constexpr const char* kLevelRoomPrefix = "Level/";
// Garbage layouts every level room offers.
inline constexpr int kGarbageLayouts = 3;

// Registers the item templates, then the boxes, the marker, the puff and the four level rooms.
void registerCleanerTemplates();

}  // namespace scenes
