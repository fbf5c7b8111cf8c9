/*
 * Keeps a texture's pixels in one RGBA byte array, four bytes per pixel, which stays empty until
 * something needs it. Whole-image, single-pixel and render-target writes keep the same rules: the
 * array is either empty or exactly width x height x 4 bytes, and for RGB24 they store 255 as
 * alpha. Writing pixels leaves version_ alone; apply() and reinitialize() raise it.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/render/render_texture.h"
#include "engine/render/rendering.h"

namespace engine {
namespace {
void checkSize(const std::string& name, int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Texture '" + name + "': size " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is not positive");
}

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Color32 Color32::from(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : name_(std::move(name)), width_(width), height_(height), format_(format) {
    // Reads name_, because the name parameter has already been moved from.
    checkSize(name_, width, height);
}

void Texture::setPixels(std::vector<std::uint8_t> rgba) {
    // The sides are widened before multiplying, as 32768 x 32768 x 4 would overflow an int.
    if (rgba.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)
        throw std::invalid_argument("Texture '" + name_ + "': pixel data does not match its size");
    if (format_ == TextureFormat::RGB24)
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    pixels_ = std::move(rgba);
}

std::uint8_t* Texture::mutablePixels() {
    if (pixels_.empty()) {
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
        if (format_ == TextureFormat::RGB24)
            for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
    }
    return pixels_.data();
}

Color32 Texture::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Answers what mutablePixels() would fill in, without allocating during a const read.
    if (pixels_.empty()) return {0, 0, 0, static_cast<std::uint8_t>(format_ == TextureFormat::RGB24 ? 255 : 0)};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::setPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (format_ == TextureFormat::RGB24) c.a = 255;
    std::uint8_t* p = mutablePixels() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Texture::reinitialize(int width, int height, TextureFormat format) {
    // Checked before any member changes, so a throw leaves the texture as it was.
    checkSize(name_, width, height);
    width_ = width, height_ = height, format_ = format;
    pixels_.clear();
    ++version_;
}

void Texture::readPixels(Rect source, int destX, int destY) {
    const Texture* from = RenderTexture::active();
    if (!from) from = &Rendering::screenFrame();
    int sx = static_cast<int>(std::floor(source.x)), sy = static_cast<int>(std::floor(source.y));
    int w = static_cast<int>(std::lround(source.width)), h = static_cast<int>(std::lround(source.height));
    // Clip against the source and this texture, moving the destination with the source's edge.
    if (sx < 0) destX -= sx, w += sx, sx = 0;
    if (sy < 0) destY -= sy, h += sy, sy = 0;
    if (destX < 0) sx -= destX, w += destX, destX = 0;
    if (destY < 0) sy -= destY, h += destY, destY = 0;
    // A source at x = -3, 10 wide, aimed at destX 0 of an 8-wide texture is by now sx 0, destX 3,
    // w 7; here it is cut to 8 - 3 = 5.
    w = std::min({w, from->width() - sx, width_ - destX});
    h = std::min({h, from->height() - sy, height_ - destY});
    // Runs before the early return, so even a read that copies nothing leaves this texture with
    // pixels.
    std::uint8_t* to = mutablePixels();
    if (w <= 0 || h <= 0 || !from->hasPixels()) return;
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* src = &from->pixels()[(static_cast<std::size_t>(sy + row) * from->width() + sx) * 4];
        std::uint8_t* dst = to + (static_cast<std::size_t>(destY + row) * width_ + destX) * 4;
        std::memcpy(dst, src, static_cast<std::size_t>(w) * 4);
        // The copied bytes include the source's alpha, which RGB24 has to overwrite.
        if (format_ == TextureFormat::RGB24)
            for (int i = 0; i < w; ++i) dst[i * 4 + 3] = 255;
    }
}

}  // namespace engine
