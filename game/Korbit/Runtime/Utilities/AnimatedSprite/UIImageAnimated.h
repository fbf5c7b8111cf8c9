#pragma once
// Flip-book animators: a UI image, a UI raw image or a sprite renderer shows its frames in turn.

#include <vector>

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "Korbit/Runtime/Mono/MonoCachedAll.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace Korbit {

class UIImageAnimated : public MonoUICached {
public:
    std::vector<engine::SpritePtr> _frames;
    int _fps = 30;
    int _loopCount = 0;
    engine::LoopType _loopType = engine::LoopType::Restart;

    // Built once and reused.
    void InitSequence();
    void SetFrame(int frameIndex);
    engine::Sequence& sequence();
    engine::Image* image() const { return _image.get(); }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    engine::Handle<engine::Image> _image;
    engine::Sequence _sequence;
};

class UIRawImageAnimated : public MonoUICached {
public:
    std::vector<engine::TexturePtr> _frames;
    int _fps = 30;
    int _loopCount = 0;
    engine::LoopType _loopType = engine::LoopType::Restart;

    void InitSequence();
    void SetFrame(int frameIndex);
    engine::Sequence& sequence();
    engine::RawImage* rawImage() const { return _rawImage.get(); }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    engine::Handle<engine::RawImage> _rawImage;
    engine::Sequence _sequence;
};

class SpriteRendererAnimated : public MonoCached {
public:
    std::vector<engine::SpritePtr> _frames;
    int _fps = 30;
    int _loopCount = 0;
    engine::LoopType _loopType = engine::LoopType::Restart;

    void InitSequence();
    void SetFrame(int frameIndex);
    engine::Sequence& sequence();
    engine::SpriteRenderer* spriteRenderer() const { return _spriteRenderer.get(); }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    engine::Sequence _sequence;
};

}  // namespace Korbit
