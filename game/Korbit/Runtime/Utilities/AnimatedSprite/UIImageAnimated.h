#pragma once
// Flip-book animators: a UI image, a UI raw image or a sprite renderer shows its frames in turn.

#include <stdexcept>
#include <vector>

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "Korbit/Runtime/Mono/MonoCachedAll.h"
#include "Korbit/Runtime/Utilities/AnimatedSprite/FlipBook.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace Korbit {

// What the three animators share: the first Target in the children shows frame i through Show.
// The sequence is built at creation, restarted on enable, paused on disable, killed on destroy.
template <class Base, class Target, class Frame, void (Target::*Show)(Frame)>
class FlipBookAnimated : public Base {
public:
    std::vector<Frame> _frames;
    int _fps = 30;
    int _loopCount = 0;
    engine::LoopType _loopType = engine::LoopType::Restart;

    // Built once and reused.
    void InitSequence() {
        if (_sequence.isActive()) return;
        _sequence = BuildFlipBook(static_cast<int>(_frames.size()), _fps, _loopCount, _loopType,
                                  [this](int i) { SetFrame(i); });
        _sequence.setTarget(this);
    }
    void SetFrame(int frameIndex) {
        if (!_target) return;
        if (frameIndex < 0 || static_cast<std::size_t>(frameIndex) >= _frames.size())
            throw std::out_of_range("Index was out of range");
        (_target.get()->*Show)(_frames[static_cast<std::size_t>(frameIndex)]);
    }
    engine::Sequence& sequence() {
        InitSequence();
        return _sequence;
    }

protected:
    Target* target() const { return _target.get(); }

    void awake() override {
        _target = this->template getComponentInChildren<Target>(true);
        InitSequence();
    }
    void onEnable() override {
        sequence().restart();
        _sequence.play();
    }
    void onDisable() override { _sequence.pause(); }
    void onDestroy() override { _sequence.kill(); }

private:
    engine::Handle<Target> _target;
    engine::Sequence _sequence;
};

class UIImageAnimated
    : public FlipBookAnimated<MonoUICached, engine::Image, engine::SpritePtr, &engine::Image::setSprite> {
public:
    engine::Image* image() const { return target(); }
};

class UIRawImageAnimated
    : public FlipBookAnimated<MonoUICached, engine::RawImage, engine::TexturePtr, &engine::RawImage::setTexture> {
public:
    engine::RawImage* rawImage() const { return target(); }
};

class SpriteRendererAnimated : public FlipBookAnimated<MonoCached, engine::SpriteRenderer, engine::SpritePtr,
                                                       &engine::SpriteRenderer::setSprite> {
public:
    engine::SpriteRenderer* spriteRenderer() const { return target(); }
};

}  // namespace Korbit
