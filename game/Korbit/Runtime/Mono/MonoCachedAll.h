#pragma once
// Cached-component bases that also cache the UI rectangle transform.

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace Korbit {

// Caches the transform, the object and the rectangle transform.
class MonoCachedAll : public engine::Component {
public:
    engine::Transform* transformCached() {
        if (!_transform) _transform = transform();
        return _transform.get();
    }
    engine::GameObject* gameObjectCached() {
        if (!_gameObject) _gameObject = gameObject();
        return _gameObject.get();
    }
    // The transform as a rectangle transform; null (and looked up again next time) when it is not one.
    engine::RectTransform* rectTransformCached() {
        if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
        return _rectTransform.get();
    }

protected:
    engine::Handle<engine::GameObject> _gameObject;
    engine::Handle<engine::Transform> _transform;
    engine::Handle<engine::RectTransform> _rectTransform;
};

// Caches the object and the rectangle transform of a UI component.
class MonoUICached : public engine::Component {
public:
    engine::GameObject* gameObjectCached() {
        if (!_gameObject) _gameObject = gameObject();
        return _gameObject.get();
    }
    engine::RectTransform* rectTransformCached() {
        if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
        return _rectTransform.get();
    }

protected:
    engine::Handle<engine::GameObject> _gameObject;
    engine::Handle<engine::RectTransform> _rectTransform;
};

}  // namespace Korbit
