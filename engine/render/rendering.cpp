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
    int drawThreads = 0;  // 0: as many as the processor has, at most 8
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

namespace {
// The pass a camera draws: its list, cleared as its flags say, with a fresh stencil.
RasterPass cameraPass(const Camera& camera, const Texture& target, const DrawList& list) {
    RasterPass pass;
    pass.list = &list;
    pass.projection = Projection{&camera, camera.pixelRectIn(target.width(), target.height())};
    if (camera.clearFlags() == CameraClearFlags::SolidColor || camera.clearFlags() == CameraClearFlags::Skybox)
        pass.clear = Color32::from(camera.backgroundColor());
    pass.clearStencil = true;
    return pass;
}

DrawList collectFor(const Camera& camera) {
    DrawContext context;
    context.camera = &camera;
    context.cullingMask = camera.cullingMask();
    return Rendering::collect(context);
}
}  // namespace

void Rendering::setDrawThreads(int threads) { state().drawThreads = std::max(0, threads); }

int Rendering::drawThreads() { return Rasterizer::threadsFor(state().drawThreads); }

void Rendering::renderCamera(const Camera& camera, Texture& target, std::vector<std::uint8_t>& stencil) {
    const DrawList list = collectFor(camera);
    const RasterPass pass = cameraPass(camera, target, list);
    Rasterizer::drawPasses({&pass, 1}, target, stencil, drawThreads());
    target.apply();
}

const Texture& Rendering::renderScreen() {
    Texture& screen = screenAtSize();
    State& s = state();
    // Every list is collected before any is drawn, so the drawing (which may share the bands out
    // to other threads) reads nothing but the lists.
    const std::vector<Camera*> cameras = Camera::allCameras();
    std::vector<DrawList> lists;
    lists.reserve(cameras.size() + 1);
    for (Camera* c : cameras)
        if (!c->targetTexture()) lists.push_back(collectFor(*c));
    lists.push_back(collect(DrawContext{}));

    const Projection whole{nullptr, {0, 0, screen.size().x, screen.size().y}};
    std::vector<RasterPass> passes;
    // Black where no camera clears; a camera clearing the whole screen leaves nothing of it.
    auto lo = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    bool covered = false;
    for (Camera* c : cameras) {
        if (c->targetTexture() || (c->clearFlags() != CameraClearFlags::SolidColor && c->clearFlags() != CameraClearFlags::Skybox)) continue;
        const Rect px = c->pixelRectIn(screen.width(), screen.height());
        if (lo(px.xMin()) <= 0 && lo(px.yMin()) <= 0 && lo(px.xMax()) >= screen.width() && lo(px.yMax()) >= screen.height()) covered = true;
    }
    if (!covered) passes.push_back({nullptr, whole, Color32{0, 0, 0, 255}, false});
    std::size_t next = 0;
    for (Camera* c : cameras)
        if (!c->targetTexture()) passes.push_back(cameraPass(*c, screen, lists[next++]));
    passes.push_back({&lists.back(), whole, std::nullopt, true});
    Rasterizer::drawPasses(passes, screen, s.screenStencil, drawThreads());
    // A version step per camera and one for the overlays, as each pass was once applied on its own.
    for (std::size_t i = 0; i < next; ++i) screen.apply();
    screen.apply();
    return screen;
}

Texture& Rendering::screenFrame() {
    Texture& screen = screenAtSize();
    screen.mutablePixels();
    return screen;
}

}  // namespace engine
