/*
 * Restarts the delay on each enable; when it runs out, the object is switched off or destroyed
 * before the event is raised.
 */
#include "Korbit/Runtime/Utilities/UI/AutoDestructObject.h"

namespace Korbit {

void AutoDestructObject::onEnable() {
    _tween.kill();
    _tween = engine::tweens::delayedCall(_delay, [this] { Destruct(); }, true).setTarget(this);
}

void AutoDestructObject::Destruct() {
    if (_deactiveOnly) gameObjectCached()->setActive(false);
    else engine::destroy(gameObjectCached());
    eventDestruct.raise();
}

}  // namespace Korbit
