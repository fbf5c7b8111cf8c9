#pragma once
// A texture that cameras draw into; one of them at a time can be the active target that
// Texture::readPixels reads from.

#include "engine/render/texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    // Throws std::invalid_argument when a side is zero or less. The depth bits are kept as asked
    // (the 2D rasteriser sorts instead of testing depth).
    RenderTexture(int width, int height, int depthBits);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int depth() const { return depthBits_; }
    // The stencil buffer drawn with, one byte per pixel, kept between draws into this target.
    std::vector<std::uint8_t>& stencil() { return stencil_; }

    // The target readPixels reads from; null reads the screen frame.
    static RenderTexture* active();
    static void setActive(RenderTexture* target);

private:
    int depthBits_;
    std::vector<std::uint8_t> stencil_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
