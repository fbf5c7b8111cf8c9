#include "engine/render/rendering.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/app.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/rasterizer.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {
struct State {
    std::vector<Rendering::Collector> collectors;
    std::unique_ptr<Texture> screen;
    std::vector<std::uint8_t> screenStencil;
};

State& state() { return Engine::current().perRun<State>(); }

Texture& screenAtSize() {
    State& s = state();
    const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    if (!s.screen) s.screen = std::make_unique<Texture>("Screen", w, h, TextureFormat::RGB24);
    else if (s.screen->width() != w || s.screen->height() != h) s.screen->reinitialize(w, h, TextureFormat::RGB24);
    return *s.screen;
}
}  // namespace

void Rendering::addCollector(Collector collector) {
    auto& list = state().collectors;
    if (std::find(list.begin(), list.end(), collector) == list.end()) list.push_back(collector);
}

DrawList Rendering::collect(const DrawContext& context) {
    DrawList list;
    if (context.camera)
        for (Renderer* r : findObjectsOfType<Renderer>())
            if (r->enabled() && !context.culls(r->gameObject()->layer())) r->draw(context, list);
    for (Collector c : state().collectors) c(context, list);
    list.sort();
    return list;
}

void Rendering::renderCamera(const Camera& camera, Texture& target, std::vector<std::uint8_t>& stencil) {
    const Rect px = camera.pixelRectIn(target.width(), target.height());
    stencil.assign(static_cast<std::size_t>(target.width()) * target.height(), 0);
    if (camera.clearFlags() == CameraClearFlags::SolidColor || camera.clearFlags() == CameraClearFlags::Skybox)
        Rasterizer::fill(target, px, Color32::from(camera.backgroundColor()));
    else
        target.mutablePixels();
    DrawContext context;
    context.camera = &camera;
    context.cullingMask = camera.cullingMask();
    Rasterizer::draw(collect(context), Projection{&camera, px}, target, stencil);
    target.apply();
}

const Texture& Rendering::renderScreen() {
    Texture& screen = screenAtSize();
    State& s = state();
    // Black where no camera clears; a camera clearing the whole screen leaves nothing of it.
    auto lo = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    const std::vector<Camera*> cameras = Camera::allCameras();
    bool covered = false;
    for (Camera* c : cameras) {
        if (c->targetTexture() || (c->clearFlags() != CameraClearFlags::SolidColor && c->clearFlags() != CameraClearFlags::Skybox)) continue;
        const Rect px = c->pixelRectIn(screen.width(), screen.height());
        if (lo(px.xMin()) <= 0 && lo(px.yMin()) <= 0 && lo(px.xMax()) >= screen.width() && lo(px.yMax()) >= screen.height()) covered = true;
    }
    if (!covered) Rasterizer::fill(screen, {0, 0, screen.size().x, screen.size().y}, {0, 0, 0, 255});
    for (Camera* c : cameras)
        if (!c->targetTexture()) renderCamera(*c, screen, s.screenStencil);
    s.screenStencil.assign(static_cast<std::size_t>(screen.width()) * screen.height(), 0);
    DrawContext overlay;
    Rasterizer::draw(collect(overlay), Projection{nullptr, {0, 0, screen.size().x, screen.size().y}}, screen, s.screenStencil);
    screen.apply();
    return screen;
}

Texture& Rendering::screenFrame() {
    Texture& screen = screenAtSize();
    screen.mutablePixels();
    return screen;
}

}  // namespace engine
