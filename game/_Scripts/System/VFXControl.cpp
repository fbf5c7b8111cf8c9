/*
 * Spawns a click effect in front of the main camera on each frame where button 0 goes down, and a
 * place effect when Drop is called. An unset template simply turns its effect off.
 */
#include "_Scripts/System/VFXControl.h"

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace {

struct EffectStatics {
    engine::Handle<VFXControl> instance;
};

EffectStatics& statics() { return engine::Engine::current().perRun<EffectStatics>(); }

}  // namespace

VFXControl* VFXControl::instance() { return statics().instance.get(); }

void VFXControl::awake() { statics().instance = this; }

void VFXControl::update() {
    if (!clickEff || !engine::Input::getMouseButtonDown(0)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vec3 screen = engine::Input::mousePosition();
    engine::Vec3 point = camera->screenToWorldPoint({screen.x, screen.y, 0});
    // Pushed 10 along z from the converted point: a camera point at z -10 puts the effect at z 0.
    clickEff->instantiate({point.x, point.y, point.z + 10}, engine::Quat::identity());
}

void VFXControl::Drop(engine::Transform* parent) {
    if (placeEff) placeEff->instantiate(parent);
}
