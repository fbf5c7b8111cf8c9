#pragma once
// Decor prop templates, made from the JSON records under content/Resources/Props. Each record's
// resource path ("Props/<file>") names its template; file-name order gives each class its ids.

namespace scenes {

// Floor and wall cells are 1 x 0.5 world units; props snap to floor-cell centres.
inline constexpr float kCellWidth = 1.0f;
inline constexpr float kCellHeight = 0.5f;
// Wall props hang this far above the floor cell they snap to.
inline constexpr float kWallLift = 3.0f;
// Physics layer of the cell markers (ray mask 8).
inline constexpr int kMarkerLayer = 3;

// Registers one template per prop record.
void registerPropTemplates();

}  // namespace scenes
