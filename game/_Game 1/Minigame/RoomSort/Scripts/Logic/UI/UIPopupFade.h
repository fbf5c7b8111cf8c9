#pragma once
// A popup that fades its canvas group in and out; showing a shown popup or hiding a hidden one does
// nothing. Subclasses and owners hook the four moments.

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace Game {

class UIPopupFade : public engine::Component {
public:
    engine::Handle<engine::GameObject> _root;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    float _fadeIn = 0.2f;
    engine::Ease _fadeEase = engine::Ease::Linear;
    engine::Event<> OnStartShow;
    engine::Event<> OnShowComplete;
    engine::Event<> OnStartHide;
    engine::Event<> OnHideComplete;

    void Show();
    void Hide();
    bool isShow() const { return _isShow; }
    const engine::Sequence& sequence() const { return _sequence; }

protected:
    void onDestroy() override { _sequence.kill(); }

private:
    engine::Tween Fade(float alpha);

    engine::Sequence _sequence;
    bool _isShow = false;
};

}  // namespace Game
