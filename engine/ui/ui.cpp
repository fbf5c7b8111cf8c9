#include "engine/ui/ui.h"

namespace engine::ui {

RectTransform* createUIObject(std::string name, Transform* parent) {
    GameObject* go = GameObject::create(std::move(name));
    auto* rt = go->addComponent<RectTransform>();
    if (parent) rt->setParent(parent, false);
    return rt;
}

Canvas* createCanvas(std::string name, RenderMode mode) {
    RectTransform* rt = createUIObject(std::move(name));
    auto* canvas = rt->gameObject()->addComponent<Canvas>();
    canvas->setRenderMode(mode);
    if (mode == RenderMode::WorldSpace) {
        // Not where the screen fit put it while it was made as an overlay.
        rt->setPosition({});
        rt->setLocalScale({1, 1, 1});
    }
    rt->gameObject()->addComponent<GraphicRaycaster>();
    return canvas;
}

}  // namespace engine::ui
