/*
 * Turns resource paths and designer records into sprites, reading each picture at most once per
 * run. A record goes through the sprite lookup, which goes through the texture lookup, and both
 * lookups keep their results in a cache that belongs to the current run. Bad or absent data ends
 * in a default, a null or a sprite without pixels.
 */
#include "engine/render/sprite_assets.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/png.h"
#include "engine/resources/resources.h"
#include "engine/store/file.h"

namespace engine {
namespace {
// Keyed by the path as given. The transparent comparator lets a string_view be looked up without
// building a string.
struct Cache {
    std::map<std::string, TexturePtr, std::less<>> textures;
    std::map<std::string, SpritePtr, std::less<>> sprites;
};
Cache& cache() { return Engine::current().perRun<Cache>(); }

// The part after the last slash: "ui/icons/coin" gives "coin", and a path without a slash is
// returned whole.
std::string nameOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A missing key or a value of another type gives the fallback, so one bad field does not spoil the
// rest of a record.
template <class T>
T number(const nlohmann::json& j, const char* key, T fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<T>() : fallback;
}
}  // namespace

TexturePtr SpriteAssets::loadTexture(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& textures = cache().textures;
    if (auto hit = textures.find(path); hit != textures.end()) return hit->second;
    TexturePtr texture;
    if (auto file = Resources::file(path, ".png")) {
        std::string error;
        auto bytes = store::readAll(*file);
        if (!bytes) Log::warning("Resources: cannot read " + file->string());
        else if (!(texture = png::decodeNew(*bytes, nameOf(path), &error)))
            Log::warning("Resources: " + std::string(path) + ".png does not decode: " + error);
    }
    // A null is stored too, so a missing or broken picture is looked for, and warned about, once
    // per run.
    textures.emplace(std::string(path), texture);
    return texture;
}

SpritePtr SpriteAssets::load(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& sprites = cache().sprites;
    if (auto hit = sprites.find(path); hit != sprites.end()) return hit->second;
    SpritePtr sprite;
    if (TexturePtr texture = loadTexture(path)) {
        Vec2 pivot{0.5f, 0.5f};
        float ppu = 100;
        if (auto record = Resources::file(std::string(path) + ".sprite", ".json"))
            if (auto text = store::readAll(*record)) {
                // With exceptions turned off, malformed text yields a discarded value that is not
                // an object, so the default pivot and density stay.
                auto j = nlohmann::json::parse(*text, nullptr, false);
                if (j.is_object()) {
                    // The axes fall back separately: {"x": 0} gives the pivot (0, 0.5).
                    if (auto p = j.find("pivot"); p != j.end() && p->is_object()) pivot = {number(*p, "x", 0.5f), number(*p, "y", 0.5f)};
                    ppu = number(j, "pixelsPerUnit", 100.0f);
                }
            }
        sprite = Sprite::create(texture, {0, 0, texture->size().x, texture->size().y}, pivot, ppu);
        sprite->setName(nameOf(path));
    }
    sprites.emplace(std::string(path), sprite);
    return sprite;
}

SpritePtr SpriteAssets::fromRecord(const nlohmann::json& j) {
    if (!j.is_object()) return nullptr;
    auto text = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string name = text("name"), path = text("path");
    // Designer names are not always resource paths; only clean ones are tried.
    const bool tryName = path.empty() && !name.empty() && name.find_first_of("\\:") == std::string::npos && name.find("..") == std::string::npos && name.front() != '/';
    // A path that finds no picture does not fall back to the name. The sprite returned here is the
    // cached one, shared by its users and named after its file, not after the record.
    if (SpritePtr png = load(!path.empty() ? path : tryName ? name : std::string())) return png;
    // Made anew on each call and not cached.
    auto sprite = Sprite::create(nullptr, Rect{0, 0, number(j, "width", 100.0f), number(j, "height", 100.0f)});
    sprite->setName(name);
    return sprite;
}

}  // namespace engine
