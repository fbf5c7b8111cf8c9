#pragma once
// A texture: a named image of a given size in pixels, with its RGBA pixels once it has been loaded.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture {
public:
    Texture(std::string name, int width, int height);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // Four bytes per pixel (r, g, b, a), rows from the bottom up; empty until pixels are set.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Throws std::invalid_argument unless there are width × height × 4 bytes.
    void setPixels(std::vector<std::uint8_t> rgba);
    bool hasPixels() const { return !pixels_.empty(); }

private:
    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
