#pragma once
// A panel that fades in when shown and fades out, then deactivates, when hidden (scaled time).

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace Korbit {

class UIGroup : public MonoCached {
public:
    float _fadeInDuration = 0.3f;
    engine::Ease _fadeInEase = engine::Ease::OutSine;
    float _fadeOutDuration = 0.2f;
    engine::Ease _fadeOutEase = engine::Ease::Linear;
    // Designer-wired.
    engine::Event<> _eventShow;
    engine::Event<> _eventHide;

    engine::Event<> OnShow;
    engine::Event<> OnShowComplete;
    engine::Event<> OnHide;
    engine::Event<> OnHideComplete;

    // Activates the panel and fades it in from its current alpha.
    void Show();
    // Fades out and deactivates, or at once; nothing when the panel is not active.
    void Hide(bool immediately);

    // Looked up once; a missing group is a configuration error of the scene.
    engine::CanvasGroup* canvasGroup();

protected:
    void onDestroy() override { _tween.kill(); }

private:
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Tween _tween;
};

}  // namespace Korbit
