#pragma once
// PNG files: textures encoded to PNG bytes and decoded back, and saved atomically.
// PNG rows run top-down while textures run bottom-up; these calls turn the picture the right way.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/render/texture.h"

namespace engine::png {

// Larger declared images are refused before any pixel memory is taken.
inline constexpr int kMaxSide = 4096;

// The PNG bytes of the texture: RGBA (colour type 6) for RGBA32, 24-bit colour (colour type 2)
// for RGB24. A texture without pixels encodes as its cleared colour. Nothing, with the reason in
// `error`, when encoding fails.
std::optional<std::string> encode(const Texture& texture, std::string* error = nullptr);
// Decodes a PNG of any colour type, depth or interlacing into the texture, which becomes RGBA32
// of the image's size. False, with the reason in `error` and the texture unchanged, on failure.
bool decode(std::span<const std::uint8_t> bytes, Texture& into, std::string* error = nullptr);
bool decode(std::string_view bytes, Texture& into, std::string* error = nullptr);
// A new texture named `name` decoded from the bytes; null with the reason on failure.
TexturePtr decodeNew(std::string_view bytes, std::string name, std::string* error = nullptr);
// Encodes and writes the file through a temporary file and a rename, so a failure or a kill
// mid-write keeps the previous file. Creates missing folders.
bool save(const Texture& texture, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine::png
