#include "engine/render/texture.h"

#include <stdexcept>

namespace engine {

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {}

void Texture::setPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)
        throw std::invalid_argument("Texture '" + name_ + "': pixel data does not match its size");
    pixels_ = std::move(rgba);
}

}  // namespace engine
