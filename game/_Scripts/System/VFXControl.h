#pragma once
// Touch effects of the home scene: one where the pointer goes down, and the place effect.

#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class Transform;
}

class VFXControl : public engine::Component {
public:
    // The last created effect spawner; null without one.
    static VFXControl* instance();

    // Spawns the place effect under `parent`.
    void Drop(engine::Transform* parent);

    engine::TemplateRef clickEff;
    engine::TemplateRef placeEff;

protected:
    void awake() override;
    void update() override;
};
