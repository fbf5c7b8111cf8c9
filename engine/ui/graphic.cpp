#include "engine/ui/graphic.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

MaterialPtr Graphic::material() const { return material_ ? material_ : defaultMaterial(); }

namespace {
struct DefaultMaterial {
    MaterialPtr material = std::make_shared<Material>("Default UI Material");
};
}  // namespace

MaterialPtr Graphic::defaultMaterial() { return Engine::current().perRun<DefaultMaterial>().material; }

Color Graphic::drawnColor() const {
    Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    c.a *= CanvasGroup::groupAlpha(gameObject());
    return c;
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->getComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

}  // namespace engine
