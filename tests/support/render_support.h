#pragma once
// Small scenes for pixel probes: a camera over a small target and flat-coloured sprites.

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"

namespace render_support {

// A texture of one colour.
inline engine::TexturePtr flat(engine::Color32 c, int w = 4, int h = 4) {
    auto t = std::make_shared<engine::Texture>("flat", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel(x, y, c);
    return t;
}

// A sprite one world unit on each side over the whole texture, pivot in the centre.
inline engine::SpritePtr unitSprite(engine::TexturePtr t) {
    return engine::Sprite::create(t, {0, 0, t->size().x, t->size().y}, {0.5f, 0.5f}, t->size().x);
}

inline engine::SpriteRenderer* spriteAt(engine::Vec3 position, engine::SpritePtr sprite, const std::string& name = "sprite") {
    auto* go = engine::GameObject::create(name);
    go->transform()->setPosition(position);
    auto* r = go->addComponent<engine::SpriteRenderer>();
    r->setSprite(std::move(sprite));
    return r;
}

// An orthographic camera at z = -10 seeing 2 × 2 world units into a 20 × 20 target: 10 pixels per
// unit, the world origin at pixel (10, 10).
inline engine::Camera* cameraOver(engine::RenderTexturePtr target, engine::Color background = {0, 0, 0, 1}) {
    auto* go = engine::GameObject::create("Camera");
    go->transform()->setPosition({0, 0, -10});
    auto* cam = go->addComponent<engine::Camera>();
    cam->setOrthographicSize(1);
    cam->setClearFlags(engine::CameraClearFlags::SolidColor);
    cam->setBackgroundColor(background);
    cam->setTargetTexture(std::move(target));
    return cam;
}

// The target pixel under a world point of cameraOver's view.
inline engine::Color32 probe(const engine::Texture& t, float worldX, float worldY) {
    return t.getPixel32(static_cast<int>(worldX * 10 + 10), static_cast<int>(worldY * 10 + 10));
}

}  // namespace render_support
