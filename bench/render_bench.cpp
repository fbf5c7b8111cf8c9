// Cost of drawing: the busiest scene's counts as one 1080 × 1920 frame on one thread (beside a
// memcpy of as many pixels as the frame covers) and with its bands shared out to worker threads,
// 2,000 cached glyphs laid out, the 800 × 800 level screenshot (render, read back, encode, write)
// and decoding it again; and the scene's unrotated sprites drawn by our rasteriser beside SDL's own
// software renderer drawing the same (scaled, tinted, blended copies) into a surface of the same
// size, as a reference from the same run. SDL filters those scaled copies linearly too, but places
// them on whole pixels, where ours keeps their fractions.

#include <SDL.h>

#include "bench/covered_pixels.h"
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/png.h"
#include "engine/render/rasterizer.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_layout.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/store/file.h"
#include "engine/tilemap/grid.h"
#include "engine/tilemap/tilemap.h"
#include "engine/tilemap/tilemap_renderer.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// The world size is the pixel size over ppu: 54 × 80 at 100 gives 0.54 × 0.8 units, exactly one
// cell of the grid below.
SpritePtr placeholderSprite(const std::string& name, float w, float h, float ppu = 100) {
    auto s = Sprite::create(nullptr, {0, 0, w, h}, {0.5f, 0.5f}, ppu);
    s->setName(name);
    return s;
}

// Four rooms of three 20 × 12 tile maps, 120 props (a third turned or mirrored), four skeletons of
// 30 attachments, a full-screen UI of 80 images and 30 labels (2,000 glyphs in all), a cut-out mask.
struct BusyScene {
    // Constructed in the initialiser list, because the constructor's body creates objects that
    // need a running engine. The camera pointer below refers to one of those objects and does not
    // own it.
    Engine engine;
    Camera* camera = nullptr;

    // Static, so the screenshot benchmarks can work out their file's path from it. It must not
    // empty the directory: it is called again after the screenshot is written, and the decoding
    // benchmark reads that file.
    static EngineConfig config() {
        EngineConfig c;
        c.dataPath = std::filesystem::temp_directory_path() / "hm-render-bench";
        c.screenWidth = 1080;
        c.screenHeight = 1920;
        return c;
    }

    BusyScene() : engine(config()) {
        auto* camGo = GameObject::create("Main Camera");
        camGo->setTag("MainCamera");
        camGo->transform()->setPosition({0, 0, -10});
        camera = camGo->addComponent<Camera>();
        // Half the view's height, so 1920 pixels show 19.2 units, 100 pixels to a unit, and the
        // 1080 across show 10.8.
        camera->setOrthographicSize(9.6f);
        camera->setClearFlags(CameraClearFlags::SolidColor);

        // Rooms in a 2 × 2 block filling the view: each 10.8 × 9.6 units, maps of 20 × 12 cells.
        auto* gridGo = GameObject::create("Grid");
        auto* grid = gridGo->addComponent<Grid>();
        grid->setCellSize({0.54f, 0.8f, 0});
        std::vector<TilePtr> tiles;
        for (int i = 0; i < 6; ++i) {
            auto t = std::make_shared<Tile>();
            t->sprite = placeholderSprite("tile" + std::to_string(i), 54, 80);
            tiles.push_back(t);
        }
        for (int room = 0; room < 4; ++room)
            for (int layer = 0; layer < 3; ++layer) {
                auto* go = GameObject::create("map");
                go->transform()->setParent(gridGo->transform(), false);
                // Places the room's lower left corner: room 3 gives (0, 0) and room 0 gives
                // (-10.8, -9.6). The block is 21.6 units wide against a view of 10.8, so the outer
                // half of each room lies beyond the screen's edge.
                go->transform()->setLocalPosition({(room % 2) * 10.8f - 10.8f, (room / 2) * 9.6f - 9.6f, 0});
                auto* r = go->addComponent<TilemapRenderer>();
                r->setSortingOrder(layer);
                auto* map = go->addComponent<Tilemap>();
                // The six tiles run in diagonal stripes, shifted by one for each layer, so
                // neighbours in a row and cells on top of each other differ: cell (3, 4) of layer
                // 1 takes tile 8 % 6 = 2.
                for (int y = 0; y < 12; ++y)
                    for (int x = 0; x < 20; ++x) map->setTile({x, y, 0}, tiles[static_cast<std::size_t>((x + y + layer) % 6)]);
            }
        for (int i = 0; i < 120; ++i) {
            auto* go = GameObject::create("prop");
            // The remainders scatter the props without a random generator, so each run gets the
            // same scene: prop 10 lands at 13.7 - 10 - 5 = -1.3 and 21.1 - 16 - 8 = -2.9.
            go->transform()->setPosition({std::fmod(i * 1.37f, 10.0f) - 5, std::fmod(i * 2.11f, 16.0f) - 8, 0});
            // By i % 3, 40 props stay upright, 40 are turned by 25 degrees and 40 are mirrored. Of
            // these, plainCopy can accept just the upright ones.
            if (i % 3 == 1) go->transform()->setLocalEulerAngles({0, 0, 25});
            if (i % 3 == 2) go->transform()->setLocalScale({-1, 1, 1});
            auto* r = go->addComponent<SpriteRenderer>();
            r->setSprite(placeholderSprite("prop" + std::to_string(i % 24), 150, 150));
            // Each prop has an order of its own, 300 to 419, above the maps' 0 to 2 and below the
            // characters' 1000.
            r->setSortingOrder(300 + i);
        }
        std::string slots, attachments;
        // Builds two JSON fragments side by side: slot sN on the root bone, and its attachment aN
        // in the skin. The names must agree between the two. The attachments form five columns 0.2
        // apart and six rows 0.3 apart; at 0.5 × 0.6 each they overlap their neighbours, so pixels
        // are drawn several times over.
        for (int a = 0; a < 30; ++a) {
            const std::string n = std::to_string(a);
            slots += (a ? "," : "") + std::string(R"({"name": "s)") + n + R"(", "bone": "root", "attachment": "a)" + n + "\"}";
            attachments += (a ? "," : "") + std::string(R"("s)") + n + R"(": {"a)" + n + R"(": {"sprite": "none", "x": )" +
                           std::to_string((a % 5) * 0.2 - 0.4) + R"(, "y": )" + std::to_string((a / 5) * 0.3) +
                           R"(, "width": 0.5, "height": 0.6, "color": [0.8, 0.5, 0.3]}})";
        }
        // Parsed once; the four characters share the resulting data.
        auto data = SkeletonData::fromJson(nlohmann::json::parse(R"({"bones": [{"name": "root"}], "slots": [)" + slots +
                                                                 R"(], "skins": [{"name": "default", "attachments": {)" + attachments + "}}]}"),
                                           "bench");
        for (int k = 0; k < 4; ++k) {
            auto* go = GameObject::create("character");
            go->transform()->setPosition({k * 2.0f - 3, -2, 0});
            auto* r = go->addComponent<SkeletonRenderer>();
            r->setSkeletonData(data);
            r->setSortingOrder(1000);
        }

        Canvas* canvas = ui::createCanvas("HUD");
        auto* scaler = canvas->gameObject()->addComponent<CanvasScaler>();
        scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // Equal to the configured screen size, so the scale is 1 and the sizes below are screen
        // pixels.
        scaler->setReferenceResolution({1080, 1920});
        for (int i = 0; i < 80; ++i) {
            RectTransform* rt = ui::createUIObject("image", canvas->transform());
            rt->setSizeDelta({120, 120});
            // Eight columns 130 apart and ten rows 180 apart: image 79 is in column 7, row 9, at
            // (455, 770).
            rt->setAnchoredPosition({static_cast<float>((i % 8) * 130 - 455), static_cast<float>((i / 8) * 180 - 850)});
            rt->gameObject()->addComponent<Image>()->setSprite(placeholderSprite("icon" + std::to_string(i % 10), 120, 120));
        }
        for (int i = 0; i < 30; ++i) {
            RectTransform* rt = ui::createUIObject("label", canvas->transform());
            rt->setSizeDelta({500, 60});
            // The height uses i itself, not i / 2, so labels in the right column sit 60 higher
            // than their partners on the left.
            rt->setAnchoredPosition({static_cast<float>((i % 2) * 520 - 260), static_cast<float>(i * 60 - 900)});
            auto* t = rt->gameObject()->addComponent<Text>();
            t->setFontSize(24);
            t->setColor({1, 1, 1, 1});
            t->setText("Level <color=#ffcc00>" + std::to_string(i) + "</color> clean the room and earn gems now");  // ~67 glyphs
        }
        // The tutorial spotlight: a dark overlay with a hole over a button.
        RectTransform* hole = ui::createUIObject("hole", canvas->transform());
        hole->setSizeDelta({300, 300});
        hole->gameObject()->addComponent<Image>();
        hole->gameObject()->addComponent<Mask>()->setShowMaskGraphic(false);
        // A child of the hole, so that the mask applies to it, yet as large as the screen. The
        // stencil setting of its material makes it darken what lies outside the hole instead of
        // inside.
        RectTransform* dark = ui::createUIObject("dark", hole);
        dark->setSizeDelta({1080, 1920});
        auto* shade = dark->gameObject()->addComponent<Image>();
        shade->setColor({0, 0, 0, 0.6f});
        auto cut = std::make_shared<Material>("cut out");
        cut->setInt("_StencilComp", 6);
        shade->setMaterial(cut);
        // The benchmarks here draw without stepping, so this is the one frame in which components
        // and layout are updated.
        engine.step(1.0f / 60);
        // One core unless a benchmark asks for more.
        Rendering::setDrawThreads(1);
    }

    // Pixels the frame's polygons cover, summed over every draw item.
    double coveredPixels() { return bench::coveredPixels(); }
};

// Built on first use and shared by the benchmarks of this program, so whatever one of them changes
// in the scene must be put back for the next. Callers fetch it before their timed loop, which
// keeps the building out of the measurement.
BusyScene& scene() {
    static BusyScene s;
    return s;
}

// On the calling thread alone.
void BM_BusyFrame1080x1920(benchmark::State& state) {
    BusyScene& s = scene();
    Rendering::setDrawThreads(1);
    for (auto _ : state) benchmark::DoNotOptimize(Rendering::renderScreen().pixels().data());
    state.counters["covered_px"] = s.coveredPixels();
}
BENCHMARK(BM_BusyFrame1080x1920)->Unit(benchmark::kMillisecond);

// With the bands shared out to as many threads as the window's frames get (run it without taskset
// to see them spread; the time is the caller's, as a frame's wait is).
void BM_BusyFrame1080x1920Threads(benchmark::State& state) {
    scene();
    Rendering::setDrawThreads(0);
    for (auto _ : state) benchmark::DoNotOptimize(Rendering::renderScreen().pixels().data());
    state.counters["threads"] = Rendering::drawThreads();
    // Back to one thread, because the screenshot benchmark draws later without choosing a number
    // itself.
    Rendering::setDrawThreads(1);
}
// Real time, because the calling thread's CPU clock hardly advances while it waits for the
// workers.
BENCHMARK(BM_BusyFrame1080x1920Threads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpyOfTheCoveredPixels(benchmark::State& state) { bench::copyPixels(state, scene().coveredPixels()); }
BENCHMARK(BM_MemcpyOfTheCoveredPixels)->Unit(benchmark::kMillisecond);

void BM_TwoThousandCachedGlyphs(benchmark::State& state) {
    scene();
    std::string text;
    while (text.size() < 2000) text += "Clean the room, earn gems. ";
    // The phrase has 27 characters, so 75 copies make 2,025 and the surplus is cut off. Spaces are
    // among the 2,000.
    text.resize(2000);
    TextSettings settings;
    settings.fontSize = 24;
    layoutText(text, settings, {1000, 2000});  // fills the cache
    for (auto _ : state) benchmark::DoNotOptimize(layoutText(text, settings, {1000, 2000}).glyphs.data());
}
BENCHMARK(BM_TwoThousandCachedGlyphs)->Unit(benchmark::kMicrosecond);

void BM_LevelScreenshot800(benchmark::State& state) {
    BusyScene& s = scene();
    const auto file = BusyScene::config().dataPath / "LevelScreenshot" / "0.png";
    for (auto _ : state) {
        // The target and the texture are created inside the loop, so their allocation is part of
        // the measured cost of a screenshot.
        auto target = std::make_shared<RenderTexture>(800, 800, 24);
        s.camera->setTargetTexture(target);
        s.camera->render();
        // readPixels takes its pixels from the active render texture, so the target has to be made
        // active first, after the camera has drawn into it.
        RenderTexture::setActive(target.get());
        Texture shot("shot", 800, 800, TextureFormat::RGB24);
        shot.readPixels({0, 0, 800, 800}, 0, 0);
        shot.apply();
        // The active target is set through a raw pointer, so it is cleared before the shared
        // pointer goes out of scope. The camera is released too, or later benchmarks on the shared
        // scene would keep drawing into this texture.
        RenderTexture::setActive(nullptr);
        s.camera->setTargetTexture(nullptr);
        png::save(shot, file);
    }
}
BENCHMARK(BM_LevelScreenshot800)->Unit(benchmark::kMillisecond);

void BM_DecodeScreenshot(benchmark::State& state) {
    scene();
    const auto file = BusyScene::config().dataPath / "LevelScreenshot" / "0.png";
    auto bytes = store::readAll(file);
    // The file comes from BM_LevelScreenshot800, which is registered earlier and so runs first. A
    // filter that selects only this benchmark can leave it without a file, and then it reports an
    // error instead of a time.
    if (!bytes) {
        state.SkipWithError("no screenshot written");
        return;
    }
    Texture t("t", 1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(png::decode(*bytes, t));
}
BENCHMARK(BM_DecodeScreenshot)->Unit(benchmark::kMillisecond);

// The frame's items that are plain sprite copies: one textured axis-aligned quad, not mirrored, with
// no clip or stencil; the world's through the camera, the overlay's in screen pixels.
struct SpriteCopies {
    // Kept apart because each list needs its own projection; the overlay is drawn after the world.
    DrawList world, overlay;
    Projection worldProjection, overlayProjection;
    std::size_t count = 0;
};

// The quad's pixel rectangle and texture rectangle, or false when the item is not a plain copy.
bool plainCopy(const DrawItem& item, const Projection& projection, Rect& pixels, Rect& uv) {
    // Accepts just a single four-cornered polygon with real pixels that writes colour and neither
    // tests nor writes the stencil, which also drops the spotlight's shade. The two output
    // rectangles are written only on success.
    if (!item.texture || !item.texture->hasPixels() || item.clip || item.stencilTest != StencilTest::Always ||
        item.stencilWrite != StencilWrite::Keep || !item.writeColor || item.polygons.size() != 1 ||
        item.polygons[0].count != 4 || item.vertices.size() != 4)
        return false;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) {
        const Vec3 v = item.vertices[static_cast<std::size_t>(i)].position;
        // Screen-space vertices are already in pixels; the others go through the camera's
        // projection.
        p[i] = item.screenSpace ? Vec2{v.x, v.y} : projection.toPixels(v);
    }
    const Vec2 uv0 = item.vertices[0].uv, uv2 = item.vertices[2].uv;
    // Lower left, lower right, upper right, upper left, as quads are made.
    const bool axisAligned = std::fabs(p[0].y - p[1].y) < 1e-3f && std::fabs(p[1].x - p[2].x) < 1e-3f &&
                             std::fabs(p[2].y - p[3].y) < 1e-3f && std::fabs(p[3].x - p[0].x) < 1e-3f;
    // Corner 2 must lie right of and above corner 0, in pixels and in the texture alike. That
    // turns away mirrored quads, whose corners are swapped, and empty ones.
    if (!axisAligned || p[2].x <= p[0].x || p[2].y <= p[0].y || uv2.x <= uv0.x || uv2.y <= uv0.y) return false;
    // Upright prop 0 is centred on (-5, -8) and 1.5 units wide, so its lower left corner (-5.75,
    // -8.75) becomes pixel (-35, 85) and the rectangle is 150 × 150. It may start off the screen.
    pixels = {p[0].x, p[0].y, p[2].x - p[0].x, p[2].y - p[0].y};
    uv = {uv0.x, uv0.y, uv2.x - uv0.x, uv2.y - uv0.y};
    return true;
}

SpriteCopies& spriteCopies() {
    // Collected and sorted out once, so both rasterisers draw the very same items. Accepted items
    // are moved out of the collected lists in their order, which blending depends on.
    static SpriteCopies copies = [] {
        BusyScene& s = scene();
        SpriteCopies c;
        c.worldProjection = Projection{s.camera, s.camera->pixelRectIn(1080, 1920)};
        // No camera is needed, because overlay items carry pixel positions already.
        c.overlayProjection = Projection{nullptr, {0, 0, 1080, 1920}};
        DrawContext world;
        world.camera = s.camera;
        Rect px, uv;
        DrawList worldList = Rendering::collect(world), overlayList = Rendering::collect(DrawContext{});
        for (DrawItem& item : worldList.items())
            if (plainCopy(item, c.worldProjection, px, uv)) c.world.add(std::move(item));
        for (DrawItem& item : overlayList.items())
            if (plainCopy(item, c.overlayProjection, px, uv)) c.overlay.add(std::move(item));
        c.count = c.world.items().size() + c.overlay.items().size();
        return c;
    }();
    return copies;
}

void BM_UnrotatedSpritesOurs(benchmark::State& state) {
    SpriteCopies& c = spriteCopies();
    Texture target("target", 1080, 1920);
    // One byte for each pixel, made once: the chosen items leave the stencil as it is, so it needs
    // no clearing between iterations.
    std::vector<std::uint8_t> stencil(1080u * 1920u, 0);
    for (auto _ : state) {
        // Each pass starts from opaque black, as the SDL benchmark does, so both blend over the
        // same background.
        Rasterizer::fill(target, {0, 0, 1080, 1920}, {0, 0, 0, 255});
        Rasterizer::draw(c.world, c.worldProjection, target, stencil);
        Rasterizer::draw(c.overlay, c.overlayProjection, target, stencil);
        benchmark::DoNotOptimize(target.pixels().data());
    }
    state.counters["sprites"] = static_cast<double>(c.count);
}
BENCHMARK(BM_UnrotatedSpritesOurs)->Unit(benchmark::kMillisecond);

void BM_UnrotatedSpritesSdlSoftwareRenderer(benchmark::State& state) {
    SpriteCopies& c = spriteCopies();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // One SDL texture per engine texture, rows turned top-down.
    std::vector<std::pair<const Texture*, SDL_Texture*>> textures;
    // Converts a texture when it is first met and finds it by address afterwards. The first pass
    // of the timed loop therefore includes the uploads, and later passes only the search.
    auto textureOf = [&](const Texture& t) {
        for (auto& [from, to] : textures)
            if (from == &t) return to;
        SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        std::vector<std::uint8_t> rows(t.pixels().size());
        const std::size_t row = static_cast<std::size_t>(t.width()) * 4;
        // The engine's row 0 is the bottom one and SDL's the top one, so for a height of 80 the
        // first SDL row is the engine's row 79.
        for (int y = 0; y < t.height(); ++y)
            std::memcpy(rows.data() + static_cast<std::size_t>(y) * row,
                        t.pixels().data() + static_cast<std::size_t>(t.height() - 1 - y) * row, row);
        SDL_UpdateTexture(made, nullptr, rows.data(), static_cast<int>(row));
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        textures.emplace_back(&t, made);
        return made;
    };
    auto draw = [&](const DrawList& list, const Projection& projection) {
        Rect px, uv;
        for (const DrawItem& item : list.items()) {
            // The result can be ignored: the lists hold only items that passed this test with the
            // same projection, so both rectangles are filled in.
            plainCopy(item, projection, px, uv);
            SDL_Texture* t = textureOf(*item.texture);
            const Color32 tint = item.polygons[0].color;
            // SDL keeps the tint on the texture, not on the copy, so it is set again for each item
            // that shares one.
            SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(t, tint.a);
            const float tw = static_cast<float>(item.texture->width()), th = static_cast<float>(item.texture->height());
            // Texture coordinates count from the bottom and SDL's rows from the top: with th = 80,
            // uv.y = 0.25 and uv.height = 0.5 the source starts at row 20. The casts cut down to
            // whole texels.
            const SDL_Rect from{static_cast<int>(uv.x * tw), static_cast<int>((1 - uv.y - uv.height) * th),
                                static_cast<int>(uv.width * tw), static_cast<int>(uv.height * th)};
            // The same turn for the screen: a quad 150 high at y = 85 gets its top edge at 1920 -
            // 85 - 150 = 1685.
            const SDL_FRect to{px.x, 1920 - px.y - px.height, px.width, px.height};
            SDL_RenderCopyF(renderer, t, &from, &to);
        }
    };
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        draw(c.world, c.worldProjection);
        draw(c.overlay, c.overlayProjection);
        // SDL may queue its draw commands; the flush makes it carry them out inside the timed
        // pass, before the surface is looked at.
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(surface->pixels);
    }
    state.counters["sprites"] = static_cast<double>(c.count);
    // Taken down in reverse order of dependence: textures belong to the renderer, and the renderer
    // draws into the surface.
    for (auto& entry : textures) SDL_DestroyTexture(entry.second);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_UnrotatedSpritesSdlSoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
