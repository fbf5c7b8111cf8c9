#pragma once
// Decor prop templates, made from the JSON records under content/Resources/Props. Each record's
// resource path ("Props/<file>") names its template; file-name order gives each class its ids.

#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}
class Place;

namespace scenes {

// Floor and wall cells are 1 x 0.5 world units; props snap to floor-cell centres.
inline constexpr float kCellWidth = 1.0f;
inline constexpr float kCellHeight = 0.5f;
// Wall props hang this far above the floor cell they snap to.
inline constexpr float kWallLift = 3.0f;
// Physics layer of the cell markers (ray mask 8).
inline constexpr int kMarkerLayer = 3;

// A table's top: `count` markers that a table item's downward ray finds (layer kMarkerLayer), in a
// "Top" container under `root` at `at`, `step` apart.
std::vector<Place*> addTableTop(engine::GameObject& root, int count, engine::Vec3 at, engine::Vec3 step);

// Registers one template per prop record.
void registerPropTemplates();

}  // namespace scenes
