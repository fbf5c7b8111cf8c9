/*
 * Makes render textures as RGBA32 and tracks the active one in a single pointer shared by the
 * whole process.
 */
#include "engine/render/render_texture.h"

namespace engine {
namespace {
RenderTexture* activeTarget = nullptr;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture("RenderTexture", width, height, TextureFormat::RGBA32), depthBits_(depthBits) {}

RenderTexture::~RenderTexture() {
    // Without this reset the pointer would outlive its object.
    if (activeTarget == this) activeTarget = nullptr;
}

RenderTexture* RenderTexture::active() { return activeTarget; }
void RenderTexture::setActive(RenderTexture* target) { activeTarget = target; }

}  // namespace engine
