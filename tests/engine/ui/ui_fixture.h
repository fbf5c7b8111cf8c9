#pragma once
// A fresh engine with helpers to build canvases and UI objects for the UI tests.

#include <string>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace ui_testing {

using namespace engine;

class UiTest : public testing_support::EngineTest {
protected:
    // A UI object of the given size, anchored at the parent's centre.
    RectTransform* box(const std::string& name, Transform* parent, Vec2 size, Vec2 anchoredPosition = {}) {
        RectTransform* rt = ui::createUIObject(name, parent);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(anchoredPosition);
        return rt;
    }
    template <class G = Image>
    G* graphic(const std::string& name, Transform* parent, Vec2 size, Vec2 anchoredPosition = {}) {
        return box(name, parent, size, anchoredPosition)->gameObject()->template addComponent<G>();
    }
    // An orthographic main camera at z = -10 looking along +z.
    Camera* mainCamera(float orthographicSize, Vec3 position = {0, 0, -10}) {
        auto* go = GameObject::create("Main Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition(position);
        auto* cam = go->addComponent<Camera>();
        cam->setOrthographicSize(orthographicSize);
        return cam;
    }
};

// A rectangle's place inside its parent's rectangle: left and top insets, width and height.
inline Rect placeInParent(const RectTransform* child) {
    Rect pr = child->parentRect()->rect();
    Rect r = child->rect();
    Vec3 p = child->localPosition();
    return {p.x + r.xMin() - pr.xMin(), pr.yMax() - (p.y + r.yMax()), r.width, r.height};
}

}  // namespace ui_testing
