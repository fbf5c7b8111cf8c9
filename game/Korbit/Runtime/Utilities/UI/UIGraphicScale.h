#pragma once
// Press feedback: the target shrinks to the pressed scale while a press on the component lasts
// and grows back when the pointer slides off or lets go.

#include <cmath>
#include <concepts>

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/pointer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"

namespace framework {

template <Build B>
class UIGraphicScale : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler,
                       public engine::PointerClickHandler {
public:
    // What is scaled; empty: the component's own transform.
    engine::Handle<engine::Transform> _tfTarget;
    // x: rest scale, y: pressed scale.
    engine::Vec2 _scaleValue{1, 0.9f};
    // Scale units per second; zero or less jumps at once.
    float _scaleSpeed = 1;

    bool isDown() const { return _isDown; }
    const engine::Tween& tween() const { return _tween; }

    // Makes the one press tween, once: rest to pressed scale, unscaled, kept when complete, paused at rest.
    void InitTween() {
        if (_tween.isActive()) return;
        engine::Transform* target = _tfTarget.get();
        if (!target) throw engine::NullReferenceError("UIGraphicScale on " + name() + " has no target");
        const float change = std::fabs(_scaleValue.x - _scaleValue.y);
        const float duration = _scaleSpeed > 0 ? change / _scaleSpeed : 0.0f;
        const float rest = _scaleValue.x;
        _tween = engine::tweens::scale(target, _scaleValue.y, duration)
                     .startAt(engine::Vec3{rest, rest, rest})
                     .setAutoKill(false)
                     .setUpdate(true);
        _tween.restart();
        _tween.pause();
    }
    void ScaleUp() {
        InitTween();
        _tween.playForward();
    }
    void ScaleDown() {
        InitTween();
        _tween.playBackwards();
    }

    // The Korbit build presses only through an interactable button on the same object.
    engine::Button* button() requires std::same_as<B, KorbitBuild> {
        if (!_button) _button = getComponent<engine::Button>();
        return _button.get();
    }

    void onPointerDown(engine::PointerEventData&) override {
        if constexpr (std::same_as<B, KorbitBuild>) {
            engine::Button* b = button();
            if (!b || !b->interactable()) return;
        }
        _isDown = true;
        ScaleUp();
    }
    void onPointerUp(engine::PointerEventData&) override {
        _isDown = false;
        ScaleDown();
    }
    void onPointerExit(engine::PointerEventData&) override {
        if (_isDown) ScaleDown();
    }
    void onPointerEnter(engine::PointerEventData&) override {
        if (_isDown) ScaleUp();
    }
    void onPointerClick(engine::PointerEventData&) override {}

protected:
    void awake() override {
        if (!_tfTarget) _tfTarget = transform();
    }
    // Back at rest and no press in progress: the next press starts afresh.
    void onDisable() override {
        _isDown = false;
        if (_tween.isActive()) {
            _tween.restart();
            _tween.kill();
        }
        _tween = {};
    }
    void onDestroy() override { _tween.kill(); }

private:
    bool _isDown = false;
    engine::Tween _tween;
    engine::Handle<engine::Button> _button;
};

}  // namespace framework

namespace Korbit {
using UIGraphicScale = framework::UIGraphicScale<framework::KorbitBuild>;
}  // namespace Korbit
