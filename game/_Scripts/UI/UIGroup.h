#pragma once
// A home-game panel on a canvas group that fades in when shown and fades out, then hides.

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/tween/tweens.h"

namespace engine {
class CanvasGroup;
}

class UIGroup : public Korbit::MonoCached {
public:
    float _fadeInDuration = 0.3f;
    engine::Ease _fadeInEase = engine::Ease::OutSine;
    float _fadeOutDuration = 0.2f;
    engine::Ease _fadeOutEase = engine::Ease::Linear;
    // Designer-wired.
    engine::Event<> _eventShow;
    engine::Event<> _eventHide;

    // Looked up on first use; a missing group is a configuration error of the scene.
    engine::CanvasGroup* canvasGroup();

    // Shows the panel and fades it in from its current alpha (a half-visible one takes half the time).
    void Show();
    // Fades out, or at once, then hides; nothing when the panel is not active in the scene.
    void Hide(bool immediately);

protected:
    void onDestroy() override { _tween.kill(); }

private:
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Tween _tween;
};
