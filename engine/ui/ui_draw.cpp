/*
 * Turns the canvases that belong to the current pass into draw items. drawCanvases picks them and
 * fills in their sort keys, then walks each hierarchy with a visitor. In the visitor, enter opens
 * a mask, graphic draws under the current stencil state and leave closes the mask again. One
 * running sequence counter serves the whole walk, so the closing items sort after the subtree they
 * belong to.
 */
#include "engine/ui/ui_draw.h"

#include <cmath>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_walk.h"

namespace engine::ui {
namespace {
// The stencil value is the number of masks around a graphic: a mask draws where the stencil holds
// its own depth and raises it, its subtree draws where it holds the raised value, and once the
// subtree is done the mask's shape lowers it again. Nested masks so intersect.
struct DrawVisitor {
    DrawList& list;
    // Template for the items: the canvas's sort keys plus the stencil state of the masks now open.
    DrawItem base;
    std::uint32_t sequence = 0;
    struct Open {
        const GameObject* object;
        // Copies of the items that drew the mask, replayed on leave to undo its stencil marks.
        std::vector<DrawItem> shape;
    };
    std::vector<Open> masks;
    const Graphic* maskGraphic = nullptr;
    float pixelsPerUnit = 1;

    // An overriding canvas gets its own walk from drawCanvases; entering it here would draw it
    // twice.
    bool enterCanvas(const Canvas& nested) { return !nested.overrideSorting(); }

    bool enter(const GameObject* go, const Affine& world, const RectTransform* rt) {
        maskGraphic = nullptr;
        const Mask* mask = go->getComponent<Mask>();
        // The reference value has eight bits, so a further mask would wrap it to 0. Beyond the
        // limit a mask clips nothing and its graphic draws normally.
        if (!mask || !mask->enabled() || masks.size() >= 255) return true;
        Graphic* g = nullptr;
        for (Graphic* candidate : go->getComponents<Graphic>())
            if (candidate->enabled()) {
                g = candidate;
                break;
            }
        DrawItem writer = base;
        writer.stencilTest = StencilTest::Equal;
        // An outer mask tests for 0 and leaves 1; one nested in it tests for 1 and leaves 2, which
        // exists only where both overlap.
        writer.stencilWrite = StencilWrite::Increment;
        // With colour off the shape still marks the stencil, so an invisible mask still clips.
        writer.writeColor = g && mask->showMaskGraphic();
        const std::size_t first = list.items().size();
        GraphicDraw d{writer, world, list, sequence, pixelsPerUnit};
        if (g) {
            g->draw(d);
        } else if (rt) {
            // Without an enabled graphic the whole rectangle is the mask.
            d.quad(d.add(), rt->rect(), {0, 0, 1, 1}, {255, 255, 255, 255});
        }
        Open open{go, {}};
        for (std::size_t i = first; i < list.items().size(); ++i) {
            DrawItem pop = list.items()[i];
            // The undo looks for the raised value: a mask opened at 0 finds its 1 and lowers it
            // back to 0.
            pop.stencilRef = static_cast<std::uint8_t>(base.stencilRef + 1);
            pop.stencilWrite = StencilWrite::Decrement;
            pop.writeColor = false;
            open.shape.push_back(std::move(pop));
        }
        masks.push_back(std::move(open));
        base.stencilRef = static_cast<std::uint8_t>(base.stencilRef + 1);
        base.stencilTest = StencilTest::Equal;
        maskGraphic = g;
        return true;
    }

    void graphic(Graphic& g, const Affine& world, const RectTransform*) {
        // Already drawn in enter; a second draw would show it even when the mask hides its
        // graphic.
        if (&g == maskGraphic) return;
        DrawItem style = base;
        // A material that compares "not equal" draws only outside the masks around it (a cut-out).
        if (MaterialPtr m = g.materialForRendering(); m && m->getInt("_StencilComp") == 6) style.stencilTest = StencilTest::NotEqual;
        g.draw(GraphicDraw{style, world, list, sequence, pixelsPerUnit});
    }

    void leave(const GameObject* go, const Affine&, const RectTransform*) {
        maskGraphic = nullptr;
        // Objects that opened no mask come through here too; only the one that opened the
        // innermost mask may close it.
        if (masks.empty() || masks.back().object != go) return;
        for (DrawItem& pop : masks.back().shape) {
            // A new number is needed because the copied one would erase the mask before its
            // children are drawn.
            pop.sequence = sequence++;
            list.add(std::move(pop));
        }
        masks.pop_back();
        base.stencilRef = static_cast<std::uint8_t>(base.stencilRef - 1);
        base.stencilTest = base.stencilRef ? StencilTest::Equal : StencilTest::Always;
    }
};

// How many target pixels one world unit spans where the canvas stands.
float pixelsPerUnitOf(const Camera* camera, Vec3 at) {
    if (!camera) return 1;
    const float height = camera->pixelRect().height;
    // The orthographic size is half the visible height: size 5 on 1000 pixels gives 100 per unit.
    if (camera->orthographic()) return camera->orthographicSize() > 0 ? height / (2 * camera->orthographicSize()) : 1;
    // Depth along the view direction. At depth 5 with a 90 degree field of view, 10 units are
    // visible, so 1000 pixels give 100 per unit; behind the camera the result falls back to 1.
    const float distance = Vec3::dot(at - camera->transform()->position(), camera->transform()->forward());
    const float visible = 2 * distance * std::tan(camera->fieldOfView() * 0.5f * kDeg2Rad);
    return visible > 0 ? height / visible : 1;
}

bool drawnIn(const Canvas& root, const DrawContext& context) {
    const RenderMode mode = root.effectiveRenderMode();
    // A pass without a camera takes overlay canvases only, with no layer culling.
    if (!context.camera) return mode == RenderMode::ScreenSpaceOverlay;
    if (context.culls(root.gameObject()->layer())) return false;
    if (mode == RenderMode::ScreenSpaceCamera) return root.worldCamera() == context.camera;
    return mode == RenderMode::WorldSpace;
}
}  // namespace

void drawCanvases(const DrawContext& context, DrawList& list) {
    // A copy, so the loop does not depend on the registry's list staying unchanged while canvases
    // refresh and draw.
    const std::vector<Canvas*> canvases = registry().canvases;
    for (Canvas* canvas : canvases) {
        if (!canvas->isActiveAndEnabled()) continue;
        // Other nested canvases are reached by the walk of the canvas around them.
        if (!canvas->isRootCanvas() && !canvas->overrideSorting()) continue;
        Canvas* root = canvas->rootCanvas();
        // The root decides the pass, even for a nested canvas that overrides sorting.
        if (!drawnIn(*root, context)) continue;
        root->refresh();
        DrawVisitor v{list, {}, 0, {}, nullptr, pixelsPerUnitOf(context.camera, canvas->transform()->position())};
        v.base.layer = SortingLayer::layerValue(canvas->sortingLayerID());
        v.base.order = canvas->sortingOrder();
        v.base.distance = context.distanceTo(canvas->transform()->position());
        v.base.creation = canvas->instanceId();
        v.base.screenSpace = !context.camera;
        const Transform* parent = canvas->transform()->parent();
        walk(canvas->gameObject(), parent ? parent->localToWorld() : Affine{}, v);
    }
}

}  // namespace engine::ui
