/*
 * Fills a Tile from its JSON asset. The tile is reset first, then its colour is read, and the
 * sprite path leads to a second JSON text whose name and size make the Sprite. Absent or wrongly
 * typed numbers fall back to 1 for a colour channel and 100 for a side.
 */
#include "engine/tilemap/tile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

float number(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// A sprite record {"name", "width", "height"} (pixels) under the resource path; null when missing.
SpritePtr spriteAt(const std::string& path) {
    auto asset = Resources::loadText(path);
    // With exceptions turned off, bad text parses to a discarded value, which is no object and so
    // gives null like a missing asset.
    const auto j = asset ? nlohmann::json::parse(asset->text, nullptr, false) : nlohmann::json();
    if (!j.is_object()) return nullptr;
    auto sprite = Sprite::create(nullptr, Rect{0, 0, number(j, "width", 100), number(j, "height", 100)});
    auto name = j.find("name");
    sprite->setName(name != j.end() && name->is_string() ? name->get<std::string>() : asset->name);
    return sprite;
}

}  // namespace

void from_json(const nlohmann::json& j, Tile& tile) {
    tile.sprite = nullptr;
    tile.color = Color::white();
    if (!j.is_object()) return;
    if (auto c = j.find("color"); c != j.end() && c->is_object())
        tile.color = Color(number(*c, "r", 1), number(*c, "g", 1), number(*c, "b", 1), number(*c, "a", 1));
    auto s = j.find("sprite");
    // An absent or null sprite is silent; a wrong type, such as a number, becomes an empty path
    // and is logged.
    if (s == j.end() || s->is_null()) return;
    std::string path = s->is_string() ? s->get<std::string>() : std::string();
    tile.sprite = path.empty() ? nullptr : spriteAt(path);
    if (!tile.sprite) Log::error(fmt::format("Tile sprite '{}' was not found; the tile has none", path));
}

}  // namespace engine
