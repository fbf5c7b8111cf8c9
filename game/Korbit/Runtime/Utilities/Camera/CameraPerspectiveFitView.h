#pragma once
// Sets a perspective camera's field of view so a rectangle of a given size fills the view at a
// distance, at a moment the designer picks or animated on request.

#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"

namespace Korbit {

class CameraPerspectiveFitView : public engine::Component {
public:
    enum class CallMethod { Awake = 0, Start = 1, OnEnable = 2, None = 3 };

    CallMethod _callMethod = CallMethod::Awake;
    engine::Vec2 _viewSize{};
    float _distance = 0;

    // Its own camera, else the first among its children, else the main camera.
    engine::Camera* camera() const;
    void FitView();
    // A tween of the field of view to the fit; empty without a camera.
    engine::Tween FitView(engine::Vec2 viewSize, float distance, float duration, engine::Ease ease,
                          std::function<void()> onStart = nullptr, std::function<void()> onComplete = nullptr);

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
};

}  // namespace Korbit
