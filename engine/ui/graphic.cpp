/*
 * Supplies what drawn elements have in common: a fallback material, the final colour, the canvas
 * they belong to and the making of draw items. A graphic's draw() can call GraphicDraw::add() for
 * an item carrying the base's sort keys, clip and stencil settings, then quad() to put geometry in
 * it.
 */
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

// The engine holds one DefaultMaterial per run, so graphics without a material of their own share
// it.
MaterialPtr Graphic::defaultMaterial() { return Engine::current().perRun<DefaultMaterial>().material; }

Color Graphic::drawnColor() const {
    Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    // Colour alpha 0.8 with tint alpha 0.5 and group alpha 0.5 ends at 0.2.
    c.a *= CanvasGroup::groupAlpha(gameObject());
    return c;
}

// The nearest enabled canvas, one on the same object included; Canvas::rootCanvas() takes the
// topmost instead.
Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* canvas = componentCast<Canvas>(c.get()); canvas && canvas->alive() && canvas->enabled()) return canvas;
    return nullptr;
}

void Graphic::draw(const GraphicDraw&) const {}

DrawItem& GraphicDraw::add() const {
    DrawItem& item = list.add();
    item.layer = base.layer, item.order = base.order, item.distance = base.distance, item.creation = base.creation;
    // `sequence` refers to the caller's counter, so numbering runs on across contexts that share
    // it.
    item.sequence = sequence++;
    item.screenSpace = base.screenSpace;
    item.clip = base.clip;
    item.stencilTest = base.stencilTest, item.stencilRef = base.stencilRef, item.stencilWrite = base.stencilWrite;
    item.writeColor = base.writeColor;
    item.stencilNeedsAlpha = base.stencilNeedsAlpha;
    return item;
}

void GraphicDraw::quad(DrawItem& item, Rect r, Rect uv, Color32 color) const {
    const Vec3 corners[4] = {toWorld.point({r.xMin(), r.yMin(), 0}), toWorld.point({r.xMax(), r.yMin(), 0}),
                             toWorld.point({r.xMax(), r.yMax(), 0}), toWorld.point({r.xMin(), r.yMax(), 0})};
    item.addQuad(corners, uv, color);
}

RectTransform* Graphic::rectTransform() const { return componentCast<RectTransform>(transform()); }

}  // namespace engine
