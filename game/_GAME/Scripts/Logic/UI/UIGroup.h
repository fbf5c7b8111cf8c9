#pragma once
// An animated panel: its items' tweens play forward to show it and backward to hide it.

#include <functional>
#include <vector>

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Game {

class UIGroup;

// One part of a group's show animation; the base adds no tween.
class UIGroupItem : public Vantel::MonoCached {
public:
    // The item's tween over that many seconds, or an inactive tween for none.
    virtual engine::Tween GetTween(UIGroup& uiGroup, float duration);

    // Length and start, as fractions of the group's show duration.
    float _duration = 1;
    float _insertTime = 0;
    engine::Ease _ease = engine::Ease::Linear;
};

// Fades a canvas group in from 0.
class UIGroupItemCanvasGroup : public UIGroupItem {
public:
    engine::Tween GetTween(UIGroup& uiGroup, float duration) override;

    engine::Handle<engine::CanvasGroup> _canvasGroup;
};

// Brings a rectangle back to where it rests from the given offsets; zero offsets add nothing.
class UIGroupItemRectTransform : public UIGroupItem {
public:
    engine::Tween GetTween(UIGroup& uiGroup, float duration) override;

    // Its own rectangle when unset.
    engine::Handle<engine::RectTransform> _target;
    engine::Vec3 _position{};
    engine::Vec3 _scale{};
    // Degrees.
    engine::Vec3 _rotate{};
    engine::Vec2 _size{};
};

class UIGroup : public Vantel::MonoCached {
public:
    // Activates the panel and plays the show; onComplete once it has ended.
    void Show(std::function<void()> onComplete);
    // Nothing when the panel is not active in the hierarchy (the callback is not called). Else
    // makes it non-interactable and plays the show backward over _hideDuration, then deactivates
    // it and calls onComplete; immediately does both at once and rewinds the show.
    void Hide(std::function<void()> onComplete, bool immediately);
    // Takes every UIGroupItem among its children (itself included) as its items.
    void GetItems();

    // Built on first use: paused and kept when complete.
    engine::Sequence& sequence();
    // Its own canvas group, looked up once; engine::NullReferenceError when it has none.
    engine::CanvasGroup* canvasGroup();
    float showDuration() const { return _showDuration; }

    float _showDuration = 0.3f;
    float _hideDuration = 0.2f;
    std::vector<engine::Handle<UIGroupItem>> _items;

protected:
    void onDestroy() override { _sequence.kill(); }

private:
    void BuildSequence();
    void OnSequenceEnd();

    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Sequence _sequence;
    std::function<void()> _onShowComplete;
    std::function<void()> _onHideComplete;
};

}  // namespace Game
