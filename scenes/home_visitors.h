#pragma once
// The home scene's visiting characters from the house layout: walkers on their paths in their
// outfits, and mission characters standing at their places with their level records.

#include <vector>

#include "engine/core/handle.h"
#include "engine/path/path_curve.h"

namespace engine {
class Transform;
}

namespace scenes {

struct HouseLayout;

// Makes the layout's paths, its walkers and its mission characters under `parent`; answers the
// paths roster characters walk. A mission whose level record is missing is logged and its
// character stands without one (it ignores touches).
std::vector<engine::Handle<engine::PathCurve>> addVisitors(const HouseLayout& layout, engine::Transform* parent);

}  // namespace scenes
