#pragma once
// A UI image: a sprite drawn over the rectangle, optionally filled part way or kept at its aspect.

#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr s) {
        if (s == sprite_) return;
        sprite_ = std::move(s);
        SceneChanges::note();
    }
    // Shown instead of the sprite while set (a button's sprite swap uses it).
    const SpritePtr& overrideSprite() const { return overrideSprite_; }
    void setOverrideSprite(SpritePtr s) { overrideSprite_ = std::move(s); }
    // The sprite drawn: the override when set, else the sprite.
    const SpritePtr& activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    // The drawn part of a filled image, kept in 0..1.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }

    // Sprite pixels per UI unit: the sprite's density over the canvas's reference density.
    float pixelsPerUnit() const;
    void setNativeSize() override;
    Vec2 preferredSize() const override;
    // The part of the rectangle (local, relative to the pivot) the sprite covers: all of it, or
    // with preserveAspect the largest centred part of the sprite's aspect.
    Rect drawnRect() const;
    // Sliced and tiled draw as simple (sprites carry no borders); an image without a sprite draws
    // as a solid rectangle of its colour.
    void draw(const GraphicDraw& context) const override;
    // The filled part of `rect` as convex polygons, in the rectangle's local space.
    std::vector<std::vector<Vec2>> fillPolygons(Rect rect) const;

private:
    SpritePtr sprite_;
    SpritePtr overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace engine
