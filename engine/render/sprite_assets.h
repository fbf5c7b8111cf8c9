#pragma once
// Pictures under content/Resources: "<path>.png" decoded into a texture, and a sprite over it whose
// pivot and pixels per unit come from the sprite record "<path>.sprite.json" beside it when there
// is one. Cached for the run, misses included.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteAssets {
public:
    // The decoded PNG, or null when there is none (a file that does not decode is logged).
    static TexturePtr loadTexture(std::string_view path);
    // A sprite over the whole PNG, or null when there is none.
    static SpritePtr load(std::string_view path);
    // The sprite a designer record names: {"name", "width", "height"} and optionally "path" (the
    // resource path of its picture, else the name is tried). The PNG wins when present; otherwise a
    // sprite without pixels of the record's size and name, drawn as placeholder art. Null when the
    // record is not an object.
    static SpritePtr fromRecord(const nlohmann::json& record);
};

}  // namespace engine
