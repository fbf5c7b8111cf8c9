/*
 * Enabling plays the effect and restarts the one timer that switches the object off.
 */
#include "_Game 1/Scripts/Logic/UI/VfxAutoPlay.h"

namespace Game {

void VfxAutoPlay::awake() {
    // What the editor's validation step fills in.
    if (!_particle) _particle = getComponent<engine::ParticleSystem>();
}

void VfxAutoPlay::onEnable() {
    if (_particle) _particle->play();
    // Without this, enabling at 0 s and again at 2 s would switch off at 3 s, not 5 s.
    _tween.kill();
    engine::Handle<VfxAutoPlay> self(this);
    _tween = engine::tweens::delayedCall(_autoDestructDuration, [self] {
        if (self && self->_disableOnDestruct) self->gameObjectCached()->setActive(false);
    });
    _tween.setTarget(this);
}

}  // namespace Game
