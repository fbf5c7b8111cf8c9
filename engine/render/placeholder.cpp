/*
 * Supplies a drawable texture when a sprite has no pixels of its own. bind() uses the sprite's
 * texture if it can, and otherwise asks texture() for a rounded, labelled box whose colour comes
 * from a hash of the name. texture() reduces the size and looks in the cache before make() paints,
 * so requests with the same name and reduced size share one image.
 */
#include "engine/render/placeholder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/render/font.h"

namespace engine::placeholder {
namespace {
struct Cache {
    std::map<std::tuple<std::string, int, int>, TexturePtr> art;
};

// FNV-1a over the bytes: the result depends on the name alone, so a name keeps its colour from run
// to run.
std::uint32_t hashOf(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// A soft colour from the hash: hue from the hash, fixed saturation and value.
Color hueColor(std::uint32_t h) {
    // hue runs from 0 to just under 6, one unit per sector of the colour wheel: 90 degrees gives
    // 1.5, so x is half of c, red gets x and green gets c. Adding m lifts the largest channel to
    // 0.85.
    const float hue = static_cast<float>(h % 360) / 60.0f;
    const float s = 0.45f + static_cast<float>((h >> 9) % 20) / 100.0f, v = 0.85f;
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}

TexturePtr make(std::string_view name, int w, int h) {
    auto tex = std::make_shared<Texture>("placeholder:" + std::string(name), w, h);
    const Color32 fill = colorOf(name);
    const Color32 border{static_cast<std::uint8_t>(fill.r * 3 / 5), static_cast<std::uint8_t>(fill.g * 3 / 5),
                         static_cast<std::uint8_t>(fill.b * 3 / 5), 255};
    const float side = static_cast<float>(std::min(w, h));
    const float radius = std::max(1.0f, side * 0.15f), line = std::max(1.0f, side * 0.05f);
    std::uint8_t* px = tex->mutablePixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance outside the rounded box, measured from the pixel centre.
            const float cx = std::clamp(x + 0.5f, radius, w - radius), cy = std::clamp(y + 0.5f, radius, h - radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
            const float edge = std::min({x + 0.5f, y + 0.5f, w - x - 0.5f, h - y - 0.5f});
            // inward is the depth inside the shape, negative outside it. Depths below line take
            // the border colour, and the 0.5 added for alpha fades the rounded edge over one
            // pixel.
            const float inward = d < 0 && edge >= radius ? edge : -d;
            Color32 c = inward < line ? border : fill;
            c.a = static_cast<std::uint8_t>(std::lround(std::clamp(inward + 0.5f, 0.0f, 1.0f) * 255));
            std::uint8_t* p = px + (static_cast<std::size_t>(y) * w + x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    Font::regular().drawLabel(*tex, name, Rect{line * 2, line * 2, w - line * 4, h - line * 4}, border);
    tex->apply();
    return tex;
}
}  // namespace

Color32 colorOf(std::string_view name) { return Color32::from(hueColor(hashOf(name))); }

TexturePtr texture(std::string_view name, int width, int height) {
    width = std::max(1, width), height = std::max(1, height);
    // Limits the longer side to 256 and keeps the proportions: 1024 by 512 becomes 256 by 128, as
    // does 512 by 256, so under one name both share a cache entry.
    const float scale = std::min(1.0f, 256.0f / static_cast<float>(std::max(width, height)));
    width = std::max(4, static_cast<int>(std::lround(width * scale)));
    height = std::max(4, static_cast<int>(std::lround(height * scale)));
    auto& cache = Engine::current().perRun<Cache>().art;
    auto key = std::make_tuple(std::string(name), width, height);
    if (auto hit = cache.find(key); hit != cache.end()) return hit->second;
    TexturePtr tex = make(name, width, height);
    cache.emplace(std::move(key), tex);
    return tex;
}

Rect bind(const Sprite& sprite, DrawItem& item) {
    const TexturePtr& t = sprite.texture();
    if (t && t->hasPixels()) {
        const Rect r = sprite.textureRect();
        // Clamping keeps the sampled area inside the texture, and the returned uvs are that area
        // over the texture's size: texels 32 to 64 of 128 give x 0.25 and width 0.25.
        const float x0 = std::clamp(r.xMin(), 0.0f, t->size().x), x1 = std::clamp(r.xMax(), 0.0f, t->size().x);
        const float y0 = std::clamp(r.yMin(), 0.0f, t->size().y), y1 = std::clamp(r.yMax(), 0.0f, t->size().y);
        item.texture = t;
        item.sampleRect = Rect::minMax(x0, y0, x1, y1);
        return {x0 / t->size().x, y0 / t->size().y, (x1 - x0) / t->size().x, (y1 - y0) / t->size().y};
    }
    const Rect r = sprite.rect();
    item.texture = texture(sprite.name(), static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height)));
    return {0, 0, 1, 1};
}

}  // namespace engine::placeholder
