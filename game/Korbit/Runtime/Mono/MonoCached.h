#pragma once
// Base of the framework's components: caches the component's transform and object so per-frame
// code does not look them up each time.

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace framework {

template <Build B>
class MonoCached : public engine::Component {
public:
    // The cached transform, looked up again whenever it is missing or destroyed.
    engine::Transform* transformCached() {
        if (!_transform) _transform = transform();
        return _transform.get();
    }
    // The cached scene object, looked up again whenever it is missing or destroyed.
    engine::GameObject* gameObjectCached() {
        if (!_gameObject) _gameObject = gameObject();
        return _gameObject.get();
    }

protected:
    engine::Handle<engine::Transform> _transform;
    engine::Handle<engine::GameObject> _gameObject;
};

}  // namespace framework

namespace Korbit {
using MonoCached = framework::MonoCached<framework::KorbitBuild>;
}
