#pragma once
// Marks its object's shape for the navigation build: walkable, not walkable, or left out.

#include <vector>

#include "engine/core/object.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class NavModifier : public Component {
public:
    // Area 0 is walkable (the default); area 1 is not walkable and cuts every walkable shape.
    int area() const { return area_; }
    // Sets the area: 1 blocks walking, anything else is walkable.
    void setArea(int area) { area_ = area; }
    // Whether the object is left out of builds.
    bool ignoreFromBuild() const { return ignoreFromBuild_; }
    // Leaves the object out of builds, or takes it back.
    void setIgnoreFromBuild(bool ignore) { ignoreFromBuild_ = ignore; }

    // The object's shape in world x, y: its enabled 2D colliders (circles and capsules as
    // polygons), else its tile map's filled cells, else its sprite's quad. Loops with under three
    // points, no area or non-finite points are skipped with a warning naming the object.
    std::vector<nav::Shape> shapes() const;

private:
    int area_ = 0;
    bool ignoreFromBuild_ = false;
};

}  // namespace engine
