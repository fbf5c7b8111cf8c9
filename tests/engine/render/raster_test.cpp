// The rasteriser's frame drawn in bands: shared out to threads or not, and against its passes
// drawn one after another over the whole target, the pixels are the same to the byte.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/raster_internal.h"
#include "engine/render/rasterizer.h"
#include "engine/render/rendering.h"
#include "support/engine_fixture.h"
#include "support/render_support.h"

namespace {

using namespace engine;
using namespace render_support;

// A picture whose every texel differs, with clear, part-clear and opaque ones, so bilinear mixing,
// blending and the stencil's alpha test all show in the frame.
TexturePtr speckled(int w, int h, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(rng());
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = i % 12 == 3 ? 0 : i % 12 == 7 ? px[i] : 255;
    auto t = std::make_shared<Texture>("speckled", w, h);
    t->setPixels(std::move(px));
    return t;
}

// Items that use the stencil. Each camera marks a patch of the world in it (which the next pass
// must not see); the overlay writes a shape to it and draws a picture only inside and a shade only
// outside, in screen pixels.
void stencilled(const DrawContext& context, DrawList& list) {
    static const TexturePtr picture = speckled(9, 7, 3);
    auto quad = [&](Rect r, Color32 c) {
        DrawItem& item = list.add();
        item.screenSpace = !context.camera;
        const Vec3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMin(), r.yMax(), 0}};
        item.addQuad(corners, {0, 0, 1, 1}, c);
        return &item;
    };
    if (context.camera) {
        DrawItem* patch = quad({-1, -4, 2, 3}, {90, 40, 200, 120});
        patch->stencilWrite = StencilWrite::Increment;
        return;
    }
    DrawItem* shape = quad({20, 90, 70, 150}, {255, 255, 255, 255});
    shape->texture = picture;
    shape->stencilWrite = StencilWrite::Increment;
    shape->writeColor = false;
    DrawItem* inside = quad({0, 60, 150, 220}, {200, 255, 120, 230});
    inside->texture = picture;
    inside->stencilTest = StencilTest::Equal, inside->stencilRef = 1;
    DrawItem* shade = quad({0, 0, 150, 421}, {0, 0, 0, 150});
    shade->stencilTest = StencilTest::NotEqual, shade->stencilRef = 1;
}

class BandedFrame : public testing_support::EngineTest {
protected:
    // Two cameras (the second over the screen's upper right only, clearing its part) and sprites
    // turned, mirrored, scaled and tinted across many bands of an odd-sized screen.
    BandedFrame() {
        Screen::setSize(150, 421);
        main = cameraOver(nullptr, {0.1f, 0.2f, 0.3f, 1});
        main->setOrthographicSize(4.21f);
        Camera* inset = cameraOver(nullptr, {0.9f, 0.8f, 0.1f, 1});
        inset->setOrthographicSize(2);
        inset->setDepth(1);
        inset->setRect({0.4f, 0.55f, 0.6f, 0.3f});
        const TexturePtr pictures[] = {speckled(23, 17, 1), speckled(40, 40, 2), speckled(1, 5, 4)};
        for (int i = 0; i < 24; ++i) {
            auto sprite = Sprite::create(pictures[i % 3], {0, 0, pictures[i % 3]->size().x, pictures[i % 3]->size().y}, {0.5f, 0.5f}, 20);
            SpriteRenderer* r = spriteAt({(i % 4) * 0.45f - 0.7f, (i / 4) * 1.3f - 3.5f, 0}, sprite);
            r->setSortingOrder(i);
            if (i % 4 == 1) r->transform()->setLocalEulerAngles({0, 0, 17.0f * i});
            if (i % 4 == 2) r->transform()->setLocalScale({-1.3f, 0.8f, 1});
            if (i % 5 == 3) r->setColor({1, 0.5f, 0.25f, 0.7f});
        }
        Rendering::addCollector(stencilled);
        step();
    }
    Camera* main = nullptr;
};

TEST_F(BandedFrame, IsTheSameOnAnyNumberOfThreads) {
    Rendering::setDrawThreads(1);
    const std::vector<std::uint8_t> alone = Rendering::renderScreen().pixels();
    auto target = std::make_shared<RenderTexture>(64, 300, 24);
    main->setTargetTexture(target);
    main->render();
    const std::vector<std::uint8_t> targetAlone = target->pixels();
    main->setTargetTexture(nullptr);
    for (int threads : {2, 3, 8}) {
        Rendering::setDrawThreads(threads);
        EXPECT_EQ(Rendering::renderScreen().pixels(), alone) << threads << " threads";
        main->setTargetTexture(target);
        main->render();
        EXPECT_EQ(target->pixels(), targetAlone) << threads << " threads, into a target";
        main->setTargetTexture(nullptr);
    }
}

// A camera whose own target is among the pictures it draws reads pixels other bands write. As it
// clears its target first, what the target held before never shows, on any number of threads.
TEST_F(BandedFrame, ATargetDrawnIntoItselfNeverShowsWhatItHeldBefore) {
    auto target = std::make_shared<RenderTexture>(64, 300, 24);
    main->setTargetTexture(target);
    SpriteRenderer* echo = spriteAt({0.3f, 0.2f, 0}, Sprite::create(target, {0, 0, 64, 300}, {0.5f, 0.5f}, 40));
    echo->transform()->setLocalEulerAngles({0, 0, 90});
    echo->setSortingOrder(100);
    std::vector<std::uint8_t> first;
    for (int threads : {1, 8}) {
        for (std::uint32_t seed : {11u, 12u}) {
            Rendering::setDrawThreads(threads);
            target->setPixels(speckled(64, 300, seed)->pixels());
            main->render();
            if (first.empty()) first = target->pixels();
            else EXPECT_EQ(target->pixels(), first) << threads << " threads, from picture " << seed;
        }
    }
    main->setTargetTexture(nullptr);
}

TEST_F(BandedFrame, IsItsPassesDrawnOneAfterAnotherOverTheWholeScreen) {
    Rendering::setDrawThreads(4);
    const Texture& frame = Rendering::renderScreen();
    // The same passes, each over the whole screen before the next begins.
    Texture expected("expected", frame.width(), frame.height(), TextureFormat::RGB24);
    std::vector<std::uint8_t> stencil;
    for (Camera* c : Camera::allCameras()) {
        const Rect px = c->pixelRectIn(frame.width(), frame.height());
        DrawContext context;
        context.camera = c;
        context.cullingMask = c->cullingMask();
        stencil.assign(static_cast<std::size_t>(frame.width()) * frame.height(), 0);
        Rasterizer::fill(expected, px, Color32::from(c->backgroundColor()));
        Rasterizer::draw(Rendering::collect(context), Projection{c, px}, expected, stencil);
    }
    stencil.assign(stencil.size(), 0);
    Rasterizer::draw(Rendering::collect(DrawContext{}), Projection{nullptr, {0, 0, frame.size().x, frame.size().y}}, expected, stencil);
    ASSERT_EQ(frame.pixels().size(), expected.pixels().size());
    EXPECT_EQ(frame.pixels(), expected.pixels());
}

// The span sampler (eight pixels at a time where the processor allows, 8-byte texel reads) gives
// `Sampler::sample`'s bits pixel for pixel, wherever the span runs: across, along and against the
// texel grid, clamped past the box, up to the picture's last texel, on pictures one texel wide.
TEST(SpanSampler, GivesTheOnePixelSamplesBits) {
    struct Case {
        const char* name;
        int width, height;
        int box[4];  // clamp box in texels: x0, y0, x1, y1
        double x, y, dx, dy;  // start and step in texels
        int count;
    };
    const Case cases[] = {
        {"turned", 40, 30, {0, 0, 39, 29}, 2.3, 20.7, 0.906, -0.423, 37},
        {"turned back", 40, 30, {0, 0, 39, 29}, 38.1, 3.2, -0.7, 0.61, 45},
        {"steep", 40, 30, {0, 0, 39, 29}, 17.5, -3, 0.05, 1.3, 29},
        {"along a row between texels", 40, 30, {0, 0, 39, 29}, -4.25, 12.5, 0.5, 0, 120},
        {"into the last texel", 40, 30, {0, 0, 39, 29}, 30.2, 27.9, 0.3, 0.04, 40},
        {"past every edge", 16, 16, {0, 0, 15, 15}, -20, -20, 1.7, 1.9, 33},
        {"inside a part", 64, 64, {10, 20, 29, 41}, 5, 50, 0.8, -0.9, 60},
        {"one texel wide", 1, 9, {0, 0, 0, 8}, 0, 0.2, 0.01, 0.37, 26},
        {"one texel high", 9, 1, {0, 0, 8, 0}, -1, 0, 0.37, 0.01, 26},
        {"shrunk", 128, 128, {0, 0, 127, 127}, 0.5, 100.25, 3.1, 0.2, 41},
        {"short", 40, 30, {0, 0, 39, 29}, 3.3, 4.4, 0.9, 0.4, 5},
        {"scaled up along a row", 40, 30, {0, 0, 39, 29}, 1.3, 7.6, 0.137, 0, 256},
        {"scaled up and mirrored", 40, 30, {0, 0, 39, 29}, 37.8, 20.2, -0.29, 0, 120},
        {"scaled up past both ends", 12, 8, {0, 0, 11, 7}, -3.1, 6.9, 0.07, 0, 250},
        {"scaled up on the last row", 40, 30, {0, 0, 39, 29}, 10.5, 29, 0.5, 0, 64},
        {"scaled up inside a part", 64, 64, {10, 20, 29, 41}, 8.2, 30.4, 0.11, 0, 200},
        {"scaled up eight times", 40, 30, {0, 0, 39, 29}, 2.6, 11.3, 0.125, 0, 256},
        {"scaled up many times past both ends", 6, 6, {0, 0, 5, 5}, -1.2, 2.7, 0.031, 0, 256},
        {"scaled up many times inside a part", 64, 64, {10, 20, 29, 41}, 9.4, 35.6, 0.0417, 0, 256},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width) * c.height * 4);
        for (auto& b : pixels) b = static_cast<std::uint8_t>(rng());
        raster::Sampler sampler;
        sampler.pixels = pixels.data();
        sampler.width = c.width, sampler.height = c.height, sampler.smallIndex = true;
        sampler.minX = std::int64_t{c.box[0]} << 16, sampler.minY = std::int64_t{c.box[1]} << 16;
        sampler.maxX = std::int64_t{c.box[2]} << 16, sampler.maxY = std::int64_t{c.box[3]} << 16;
        auto fixed = [](double v) { return static_cast<std::int64_t>(std::llround(v * 65536)); };
        // Whole texel positions too: there the filter takes the texel alone.
        for (const double nudge : {0.0, 0.5}) {
            const std::int64_t tx = fixed(std::round(c.x) + nudge), ty = fixed(std::round(c.y)), sx = fixed(c.dx), sy = fixed(c.dy);
            std::vector<std::uint8_t> fast(static_cast<std::size_t>(c.count) * 4), slow(fast.size());
            raster::sampleSpan(sampler, fixed(c.x), fixed(c.y), sx, sy, c.count, fast.data());
            raster::sampleSpanOneByOne(sampler, fixed(c.x), fixed(c.y), sx, sy, c.count, slow.data());
            EXPECT_EQ(fast, slow) << c.name;
            raster::sampleSpan(sampler, tx, ty, sx, sy, c.count, fast.data());
            raster::sampleSpanOneByOne(sampler, tx, ty, sx, sy, c.count, slow.data());
            EXPECT_EQ(fast, slow) << c.name << " from a texel" << (nudge ? " and a half" : "");
        }
    }
}

}  // namespace
