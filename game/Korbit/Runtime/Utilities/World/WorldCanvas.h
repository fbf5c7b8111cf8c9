#pragma once
// The world-space canvas that world UI is put under: found at start-up, set by a root setter, or
// made on demand as "CanvasWorld".

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace Korbit {

class WorldCanvasManager {
public:
    // The canvas world UI goes under; null until found, set or made.
    static engine::Transform* Root();
    static void SetRoot(engine::Transform* root);
    // Start routine: takes the first world-space canvas when no root is set.
    static void Init();
};

// Sets the world canvas root to its own transform whenever it is enabled.
class WorldCanvasRootSetter : public engine::Component {
protected:
    void onEnable() override;
};

class WorldCanvasUtility {
public:
    // Puts the transform last under the root (drawn on top), keeping its local values.
    static void Push(engine::Transform* transform);
    // Makes "CanvasWorld" (world space, scale 0.01, 1280 x 720 or 720 x 1280 by orientation) when
    // there is no root.
    static void CheckCanvas();
};

}  // namespace Korbit
