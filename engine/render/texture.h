#pragma once
// A texture: a named image of a given size in pixels, with its RGBA pixels once it has been loaded.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Pixel formats a texture keeps. Pixels are always stored as RGBA; an RGB24 texture reads its
// alpha as opaque and is written to PNG without alpha.
enum class TextureFormat { RGB24 = 3, RGBA32 = 4 };

// An 8-bit colour, as stored in textures.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 from(Color c);
    Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class Texture {
public:
    // Throws std::invalid_argument when a side is zero or less.
    Texture(std::string name, int width, int height, TextureFormat format = TextureFormat::RGBA32);
    virtual ~Texture() = default;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    TextureFormat format() const { return format_; }

    // Four bytes per pixel (r, g, b, a), rows from the bottom up; empty until pixels are set.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Throws std::invalid_argument unless there are width × height × 4 bytes.
    void setPixels(std::vector<std::uint8_t> rgba);
    bool hasPixels() const { return !pixels_.empty(); }
    // Writable pixels, made (transparent black, opaque for RGB24) when there are none yet.
    std::uint8_t* mutablePixels();

    // One pixel, (0, 0) at the lower left; outside the texture reads clear and writes nothing.
    Color32 getPixel32(int x, int y) const;
    Color getPixel(int x, int y) const { return getPixel32(x, y).toColor(); }
    void setPixel(int x, int y, Color32 c);
    // Sets the size and format and drops the pixels. Throws std::invalid_argument like the constructor.
    void reinitialize(int width, int height, TextureFormat format);

    // Copies the part `source` (pixels, lower-left origin) of the active render target to
    // (destX, destY) here; what falls outside either texture is left out. Without an active target
    // the screen frame is read.
    void readPixels(Rect source, int destX, int destY);
    // Marks the pixels as final: draw caches of this texture are refreshed.
    void apply() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    std::string name_;
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
