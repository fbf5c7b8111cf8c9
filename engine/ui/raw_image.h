#pragma once
// A UI raw image: a texture, or a part of it given as a uv rectangle, drawn over the rectangle.

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr t) { texture_ = std::move(t); SceneChanges::note(); }
    // The part of the texture shown, in 0..1 texture units.
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect r) { uvRect_ = r; SceneChanges::note(); }

    void setNativeSize() override;
    Vec2 preferredSize() const override;
    // The uv rectangle of the texture over the rectangle; without a texture a solid rectangle.
    void draw(const GraphicDraw& context) const override;

private:
    TexturePtr texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
