#pragma once
// Base of every drawn UI element: colour, material and whether it takes raycasts.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// What a graphic draws into: items copied from `base` (sort keys, clip, stencil), positions taken
// from the rectangle's local space through `toWorld` (world units, or pixels on an overlay).
struct GraphicDraw {
    const DrawItem& base;
    const Affine& toWorld;
    DrawList& list;
    std::uint32_t& sequence;
    // On-screen pixels per world unit where the graphic is seen (1 on an overlay).
    float pixelsPerUnit = 1;
    // A new item in the list with the base's settings and the next place in the hierarchy.
    DrawItem& add() const;
    // Adds the local rectangle as a quad with uvs over `uv`.
    void quad(DrawItem& item, Rect local, Rect uv, Color32 color) const;
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    virtual void setColor(Color c) { color_ = c; }
    // Off: presses go through it to what lies below.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // The material set on the graphic, or the shared default one.
    MaterialPtr material() const;
    void setMaterial(MaterialPtr m) { material_ = std::move(m); }
    static MaterialPtr defaultMaterial();
    // What the graphic is drawn with; graphics that draw specially give their own.
    virtual MaterialPtr materialForRendering() const { return material(); }

    // The tint a selectable's transition lays over the colour (white when none).
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    // Colour as drawn: colour × tint, alpha also × the canvas groups' alpha.
    Color drawnColor() const;

    Canvas* canvas() const;
    RectTransform* rectTransform() const;

    // Sizes the rectangle to the graphic's content (a sprite's or texture's pixels).
    virtual void setNativeSize() {}
    // The content's own size in UI units, for layouts; zero when it has none.
    virtual Vec2 preferredSize() const { return {}; }
    // Adds what the graphic draws (nothing by default).
    virtual void draw(const GraphicDraw& context) const;

private:
    Color color_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
    bool raycastTarget_ = true;
    MaterialPtr material_;
};

// Clips its children to its own rectangle (for drawing and for raycasts).
class Mask : public Component {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
