#pragma once
// Parts of a popup's opening animation, composed by the designer: a backdrop fade, a canvas-group
// fade and a scale. Each part places its tween in the popup's sequence over a fraction of the
// opening.

#include <algorithm>
#include <concepts>
#include <string>

#include "Korbit/Runtime/Extensions/ExtensionsRectTransform.h"
#include "Korbit/Runtime/Utilities/Popup/Popup.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace framework {

template <Build B>
class PopupAnimation {
public:
    virtual ~PopupAnimation() = default;
    // The part's title for the designer.
    virtual std::string displayName() const { return ""; }
    // The part's tween; none in the base.
    virtual engine::Tween GetTween(Popup<B>* /*popup*/, float /*duration*/) { return {}; }

    // Start and end of the part as fractions of the popup's open duration.
    engine::Vec2 _durationRange{0, 1};

    // Inserts the tween at its start time, or joins it to the part added last when it starts at 0.
    void Apply(Popup<B>* popup, engine::Sequence& sequence) {
        float open = popup->openDuration();
        float duration = std::max(open * (_durationRange.y - _durationRange.x), 0.01f);
        engine::Tween tween = GetTween(popup, duration);
        if (!tween.isActive()) return;
        float at = open * _durationRange.x;
        if (at > 0) sequence.insert(at, tween);
        else sequence.join(tween);
    }
};

template <bool HasSprite>
struct PopupBackgroundSprite {};
template <>
struct PopupBackgroundSprite<true> {
    // Drawn on the backdrop together with the colour.
    engine::SpritePtr _sprite;
};

// A backdrop just below the popup that fades in, closes the popup when clicked, and goes with it.
// The Vantel build's backdrop also carries a sprite.
template <Build B>
class PopupAnimationBackground : public PopupAnimation<B>, public PopupBackgroundSprite<std::same_as<B, VantelBuild>> {
public:
    std::string displayName() const override { return "Background"; }

    bool _closeOnClick = true;
    engine::Color _color{0, 0, 0, 0.5f};

    engine::GameObject* backdrop() const { return _objBG.get(); }

    engine::Tween GetTween(Popup<B>* popup, float duration) override {
        engine::Transform* popupTransform = popup->transformCached();
        engine::GameObject* bg = engine::GameObject::create(popup->gameObjectCached()->name() + " Background");
        _objBG = bg;
        engine::Handle<Popup<B>> owner(popup);
        // Tied to the backdrop: the popup is already dead when its last close event runs.
        const engine::Object* tie = bg;
        engine::Handle<engine::GameObject> backdrop(bg);
        popup->onCloseEnd().add(tie, engine::Event<>::Fn([backdrop, owner] {
            if (owner && owner->deactiveOnClosed()) backdrop->setActive(false);
            else engine::destroy(backdrop.get());
        }));
        popup->onOpenStart().add(tie, engine::Event<>::Fn([backdrop, owner] {
            if (owner && owner->deactiveOnClosed()) backdrop->setActive(true);
        }));

        auto* rect = bg->template addComponent<engine::RectTransform>();
        rect->setParent(popupTransform->parent(), false);
        rect->setSiblingIndex(popupTransform->getSiblingIndex());
        rect->setLocalScale({1, 1, 1});
        ExtensionsRectTransform::StretchByParent(*rect);
        auto* image = bg->template addComponent<engine::Image>();
        if (_closeOnClick) {
            auto* button = bg->template addComponent<engine::Button>();
            button->setTransition(engine::Selectable::Transition::None);
            button->onClick.add(tie, engine::Event<>::Fn([owner] {
                if (owner) owner->Close();
            }));
        }
        image->setColor(_color);
        if constexpr (std::same_as<B, VantelBuild>) image->setSprite(this->_sprite);
        return engine::tweens::to<float>([image] { return image->color().a; },
                                         [image](float a) {
                                             engine::Color c = image->color();
                                             c.a = a;
                                             image->setColor(c);
                                         },
                                         _color.a, duration)
            .startAt(0.0f)
            .setEase(engine::Ease::Linear)
            .setTarget(image);
    }

private:
    engine::Handle<engine::GameObject> _objBG;
};

// The popup's canvas-group alpha from 0 to 1.
template <Build B>
class PopupAnimationFade : public PopupAnimation<B> {
public:
    std::string displayName() const override { return "Fade"; }
    engine::Tween GetTween(Popup<B>* popup, float duration) override {
        engine::CanvasGroup* group = popup->canvasGroup();
        return engine::tweens::to<float>([group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); },
                                         1.0f, duration)
            .startAt(0.0f)
            .setTarget(group);
    }
};

// A uniform scale of the target (the popup itself when empty) from _scaleStart to _scaleEnd.
template <Build B>
class PopupAnimationScale : public PopupAnimation<B> {
public:
    std::string displayName() const override { return "Scale"; }

    engine::Handle<engine::Transform> _target;
    float _scaleStart = 0.3f;
    float _scaleEnd = 1;
    engine::Ease _ease = engine::Ease::OutBack;

    engine::Tween GetTween(Popup<B>* popup, float duration) override {
        engine::Transform* target = _target ? _target.get() : popup->transformCached();
        return engine::tweens::to<engine::Vec3>([target] { return target->localScale(); },
                                                [target](engine::Vec3 s) { target->setLocalScale(s); },
                                                engine::Vec3{_scaleEnd, _scaleEnd, _scaleEnd}, duration)
            .startAt(engine::Vec3{_scaleStart, _scaleStart, _scaleStart})
            .setEase(_ease)
            .setTarget(target);
    }
};

}  // namespace framework

namespace Korbit {
using PopupAnimation = framework::PopupAnimation<framework::KorbitBuild>;
using PopupAnimationBackground = framework::PopupAnimationBackground<framework::KorbitBuild>;
using PopupAnimationFade = framework::PopupAnimationFade<framework::KorbitBuild>;
using PopupAnimationScale = framework::PopupAnimationScale<framework::KorbitBuild>;
}  // namespace Korbit
