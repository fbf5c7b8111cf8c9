/*
 * Paints the loading curtain's pictures in code and assembles the overlay that shows them. Each
 * mode gets a striped background, a round icon and a fill for that icon, made by evaluating a
 * colour function at every pixel. The pictures are kept for the run, while addSceneCurtain creates
 * a new canvas and a new SceneLoading on each call and links the two. The LoadingType value is the
 * index into all the picture lists, so their order must follow the enum.
 */
#include "scenes/curtain_template.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "_Scripts/System/SceneLoading.h"
#include "_Scripts/UI/FillUp.h"
#include "_Scripts/UI/LoadingUI.h"
#include "_Scripts/UI/Scroller.h"
#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "scenes/kit/kit.h"

namespace scenes {
namespace {

using Zet::LoadingType;

// Must equal the number of LoadingType values, which have to run from 0 without gaps: the number
// is cast to the enum and also indexes the colours and the enum's names.
constexpr int kModes = 6;
constexpr int kBackgroundPixels = 128;
constexpr int kIconPixels = 128;
// Icons are drawn at twice their pixel size.
constexpr float kIconPixelsPerUnit = 50;

// The colour of each mode, in LoadingType order.
constexpr std::array<engine::Color, kModes> kModeColours{{
    {0.98f, 0.62f, 0.30f, 1},  // Main
    {0.93f, 0.45f, 0.66f, 1},  // Decor
    {0.25f, 0.72f, 0.68f, 1},  // Cleaner
    {0.55f, 0.45f, 0.85f, 1},  // Level
    {0.85f, 0.35f, 0.80f, 1},  // Dress
    {0.30f, 0.55f, 0.92f, 1},  // Puzzle
}};

engine::Color shade(engine::Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }
// Moves the colour towards white: 0 keeps it and 1 gives white. Main's green of 0.62 tinted by
// 0.35 becomes about 0.75.
engine::Color tint(engine::Color c, float by) { return engine::Color::lerp(c, engine::Color::white(), by); }

// An RGBA picture painted pixel by pixel; rows run from the bottom up, as textures keep them.
class Picture {
public:
    explicit Picture(int size) : size_(size), pixels_(static_cast<std::size_t>(size * size) * 4, 0) {}

    template <class Paint>  // Paint(x, y) -> Color, x and y in 0..1 from the lower left
    void paint(Paint paint) {
        for (int py = 0; py < size_; ++py)
            for (int px = 0; px < size_; ++px) {
                // Samples the pixel's centre, so with 128 pixels x runs from about 0.004 to 0.996
                // and never reaches 0 or 1.
                const float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(size_);
                const float y = (static_cast<float>(py) + 0.5f) / static_cast<float>(size_);
                put(px, py, paint(x, y));
            }
    }

    // Call once, after painting: the pixels are moved into the texture, and painting this picture
    // again would write to a buffer it no longer has.
    engine::SpritePtr sprite(const std::string& name, float pixelsPerUnit) {
        auto texture = std::make_shared<engine::Texture>(name, size_, size_);
        texture->setPixels(std::move(pixels_));
        const float side = static_cast<float>(size_);
        engine::SpritePtr out = engine::Sprite::create(texture, {0, 0, side, side}, {0.5f, 0.5f}, pixelsPerUnit);
        out->setName(name);
        return out;
    }

private:
    void put(int px, int py, engine::Color c) {
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        // Four bytes per pixel, row after row: in a 128 wide picture, pixel (1, 2) starts at (2 *
        // 128 + 1) * 4 = 1028.
        const std::size_t at = (static_cast<std::size_t>(py) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(px)) * 4;
        pixels_[at] = byte(c.r);
        pixels_[at + 1] = byte(c.g);
        pixels_[at + 2] = byte(c.b);
        pixels_[at + 3] = byte(c.a);
    }

    int size_;
    std::vector<std::uint8_t> pixels_;
};

// Whether the point lies inside the polygon (even-odd rule).
bool inside(float x, float y, const std::vector<engine::Vec2>& polygon) {
    bool in = false;
    // j trails i and starts at the last corner, so the closing edge is tested too. An empty
    // polygon skips the loop and contains nothing.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const engine::Vec2 a = polygon[i], b = polygon[j];
        // Counts the edges crossed by a ray going right from the point. The first test skips
        // horizontal edges, which also keeps the division from hitting zero. For (0.5, 0.5) in the
        // house, the right wall at 0.75 flips the result and the left wall at 0.25 does not, so
        // the point is inside.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// The turn is the first corner's angle in radians. Four corners with a quarter turn start straight
// up and give a diamond; an eighth turn gives an upright square.
std::vector<engine::Vec2> regular(int corners, float radius, float turn) {
    std::vector<engine::Vec2> out;
    for (int i = 0; i < corners; ++i) {
        const float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        out.push_back({0.5f + radius * std::cos(a), 0.5f + radius * std::sin(a)});
    }
    return out;
}

std::vector<engine::Vec2> star(float outer, float inner) {
    std::vector<engine::Vec2> out;
    // Ten points 36 degrees apart, alternating outer and inner radius, with the first tip pointing
    // up.
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = 1.5707963f + 6.2831853f * static_cast<float>(i) / 10.0f;
        out.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
    }
    return out;
}

// The sign of each mode inside its icon: a house, a diamond, a drop, a star, a dress, a square.
std::vector<engine::Vec2> modeSign(int mode) {
    switch (static_cast<LoadingType>(mode)) {
        case LoadingType::Main: return {{0.25f, 0.22f}, {0.75f, 0.22f}, {0.75f, 0.55f}, {0.5f, 0.78f}, {0.25f, 0.55f}};
        case LoadingType::Decor: return regular(4, 0.3f, 1.5707963f);
        // Twelve corners come close to a circle.
        case LoadingType::Cleaner: return regular(12, 0.26f, 0.0f);
        case LoadingType::Level: return star(0.32f, 0.14f);
        case LoadingType::Dress: return {{0.22f, 0.2f}, {0.78f, 0.2f}, {0.6f, 0.55f}, {0.62f, 0.78f}, {0.38f, 0.78f}, {0.4f, 0.55f}};
        case LoadingType::Puzzle: return regular(4, 0.3f, 0.7853982f);
    }
    // Reached only for a value outside the enum; the icon is then painted without a sign.
    return {};
}

struct CurtainArt {
    std::vector<engine::SpritePtr> backgrounds, icons, fills;
};

CurtainArt makeArt() {
    CurtainArt art;
    for (int mode = 0; mode < kModes; ++mode) {
        const engine::Color colour = kModeColours[static_cast<std::size_t>(mode)];
        const std::string name(Zet::EnumNames<LoadingType>::names[static_cast<std::size_t>(mode)]);
        const std::vector<engine::Vec2> sign = modeSign(mode);

        // Diagonal stripes that repeat across the texture's edges, so the scroll never shows a seam.
        Picture background(kBackgroundPixels);
        background.paint([&](float x, float y) {
            // A step of 1 in x or y is exactly two periods of 0.5, which is what makes the edges
            // meet. A sum of 0.2 falls in the stronger band and 0.4 in the paler one.
            const float band = std::fmod(x + y, 0.5f);
            return band < 0.25f ? tint(colour, 0.35f) : tint(colour, 0.55f);
        });
        art.backgrounds.push_back(background.sprite("LoadingBg_" + name, 100));

        auto ring = [](float x, float y) { return std::hypot(x - 0.5f, y - 0.5f); };
        Picture icon(kIconPixels);
        icon.paint([&](float x, float y) {
            const float d = ring(x, y);
            if (d > 0.48f) return engine::Color::clear();
            if (d > 0.42f) return shade(colour, 0.7f);
            return inside(x, y, sign) ? tint(colour, 0.6f) : engine::Color::white();
        });
        art.icons.push_back(icon.sprite("LoadingIcon_" + name, kIconPixelsPerUnit));

        Picture fill(kIconPixels);
        // The fill stops at 0.42, the inner edge of the icon's dark rim, so the rim stays visible
        // with the fill on top. Signs must fit within that radius too; the dress's lower corners
        // come closest, at about 0.41.
        fill.paint([&](float x, float y) {
            if (ring(x, y) > 0.42f) return engine::Color::clear();
            return inside(x, y, sign) ? shade(colour, 0.8f) : tint(colour, 0.25f);
        });
        art.fills.push_back(fill.sprite("LoadingFill_" + name, kIconPixelsPerUnit));
    }
    return art;
}

// Made once per run and shared by every scene's curtain.
const CurtainArt& curtainArt() {
    // Constructing the holder is what paints the pictures, three for each mode.
    struct Holder {
        CurtainArt art = makeArt();
    };
    return engine::Engine::current().perRun<Holder>().art;
}

// The canvas over everything, its curtain panel (background, icon, fill) and the LoadingUI.
void buildCurtain(engine::GameObject& root) {
    root.addComponent<engine::RectTransform>();
    auto* canvas = root.addComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    // Above the framework's curtain and every popup.
    canvas->setSortingOrder(1100);
    root.addComponent<engine::GraphicRaycaster>();

    engine::RectTransform* panel = kit::fill(root.transform(), "Loading");
    auto* curtain = panel->gameObject()->addComponent<LoadingUI>();

    // The background takes every touch while it covers the screen.
    engine::RectTransform* background = kit::fill(panel, "Background");
    auto* raw = background->gameObject()->addComponent<engine::RawImage>();
    auto* scroller = background->gameObject()->addComponent<Scroller>();
    scroller->image = raw;
    scroller->scroll = true;
    curtain->background = background;

    // The icon starts with no size of its own, and the fill below stretches with it, so resizing
    // the icon resizes both.
    engine::RectTransform* iconRect = kit::rect(panel, "Icon", {0, 0});
    engine::Image* icon = kit::image(iconRect, kit::palette::white);
    icon->setRaycastTarget(false);
    curtain->iconBg = icon;

    engine::RectTransform* fillRect = kit::fill(iconRect, "Fill");
    engine::Image* fill = kit::image(fillRect, kit::palette::white);
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Radial360);
    fill->setRaycastTarget(false);
    fillRect->gameObject()->addComponent<FillUp>();
    curtain->iconFill = fill;
}

const engine::Template& curtainTemplate() {
    static const engine::Template curtain("LoadingCanvas", buildCurtain);
    return curtain;
}

}  // namespace

Zet::SceneLoading* addSceneCurtain(LoadingType scene) {
    engine::GameObject* root = curtainTemplate().instantiate();
    root->setName("LoadingCanvas");
    const CurtainArt& art = curtainArt();
    // Held inactive until wired, so the lift sees its fields also when made outside a scene build.
    engine::GameObject* holder = engine::GameObject::create("SceneLoading");
    holder->setActive(false);
    auto* loading = holder->addComponent<Zet::SceneLoading>();
    loading->id = static_cast<int>(scene);
    // The LoadingUI sits on the panel below the root; passing true lets the search find it even if
    // that panel is inactive.
    loading->loading = root->getComponentInChildren<LoadingUI>(true);
    loading->bgSprites = art.backgrounds;
    loading->icons = art.icons;
    loading->fills = art.fills;
    holder->setActive(true);
    return loading;
}

bool curtainCovers() {
    Zet::SceneLoading* loading = Zet::SceneLoading::instance();
    // False when there is no SceneLoading yet or it has no curtain. Checking the hierarchy also
    // gives false when a parent of the panel is switched off.
    return loading && loading->loading && loading->loading->gameObject()->activeInHierarchy();
}

}  // namespace scenes
