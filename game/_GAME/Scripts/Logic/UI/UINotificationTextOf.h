#pragma once
// The toast on either framework build: one line of text that pops up, rises, holds and fades,
// reused for every message. Each build's twin is this class on its own build and prefab asset
// (Prefabs::uiNotificationText() gives the toast template), so each has its own pool and root.

#include <cstddef>
#include <string>
#include <vector>

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "Korbit/Runtime/Extensions/ExtensionsGameObject.h"
#include "Korbit/Runtime/Mono/MonoCached.h"
#include "Korbit/Runtime/Utilities/Popup/Popup.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace Game {

template <framework::Build B, class Prefabs>
class UINotificationTextOf : public framework::MonoCached<B> {
public:
    // Shows the message on the run's toast, made from the build's toast template on first use and
    // put on top of the build's popup root; a push while it shows restarts it with the new text.
    static void Push(const std::string& msg);

    // Sets the text and plays the toast from the start.
    void Show(const std::string& msg);

    // The moving part's text; the object carries a canvas group and the moving part as its first child.
    engine::Handle<engine::Text> _txtMain;
    float _fadeInDuration = 0.35f;
    float _scaleDuration = 0.25f;
    engine::Ease _scaleEase = engine::Ease::Linear;
    // Start (x) and end (y) height of the text, as fractions of the toast's own height.
    engine::Vec2 _anchorY{0.7f, 0.75f};
    float _moveDuration = 0.4f;
    engine::Ease _moveEase = engine::Ease::Linear;
    float _fadeOutDelay = 0.5f;
    float _fadeOutDuration = 0.9f;

    const engine::Sequence& sequence() const { return _sequence; }

protected:
    void onDestroy() override { _sequence.kill(); }

private:
    // The toasts of this run: one slot, so one toast object is reused.
    struct ToastPool {
        std::vector<engine::Handle<UINotificationTextOf>> _pool = std::vector<engine::Handle<UINotificationTextOf>>(1);
        std::size_t _poolIndex = 0;
    };
    static ToastPool& pool() { return engine::Engine::current().perRun<ToastPool>(); }
    static engine::RectTransform* rectOf(engine::Transform* t);

    void BuildSequence();

    engine::Sequence _sequence;
};

template <framework::Build B, class Prefabs>
void UINotificationTextOf<B, Prefabs>::Push(const std::string& msg) {
    ToastPool& p = pool();
    if (p._poolIndex >= p._pool.size()) p._poolIndex = 0;
    auto& slot = p._pool[p._poolIndex];
    if (!slot) {
        engine::GameObject* made = framework::ExtensionsGameObject::Create(*Prefabs::uiNotificationText());
        slot = made->template getComponent<UINotificationTextOf>();
        if (!slot) throw engine::NullReferenceError("The toast template " + made->name() + " has no toast of its build");
    }
    UINotificationTextOf* toast = slot.get();
    engine::Transform* t = toast->transformCached();
    t->setParent(framework::PopupManager<B>::root(), false);
    t->setAsLastSibling();
    toast->gameObjectCached()->setActive(true);
    toast->Show(msg);
    ++p._poolIndex;
}

template <framework::Build B, class Prefabs>
void UINotificationTextOf<B, Prefabs>::Show(const std::string& msg) {
    if (_txtMain) _txtMain->setText(msg);
    if (!_sequence.isActive()) BuildSequence();
    _sequence.restart();
    _sequence.play();
}

template <framework::Build B, class Prefabs>
engine::RectTransform* UINotificationTextOf<B, Prefabs>::rectOf(engine::Transform* t) {
    auto* rect = dynamic_cast<engine::RectTransform*>(t);
    if (!rect) throw engine::NullReferenceError("UINotificationText needs rectangle transforms on " + t->gameObject()->name());
    return rect;
}

template <framework::Build B, class Prefabs>
void UINotificationTextOf<B, Prefabs>::BuildSequence() {
    engine::Transform* self = this->transformCached();
    if (self->childCount() == 0) throw engine::NullReferenceError("The toast " + this->name() + " has no moving part");
    engine::RectTransform* own = rectOf(self);
    engine::RectTransform* child = rectOf(self->getChild(0));
    auto* group = this->template getComponent<engine::CanvasGroup>();
    if (!group) throw engine::NullReferenceError("The toast " + this->name() + " has no canvas group");

    const float height = own->rect().height;
    const engine::Vec2 at = child->anchoredPosition();
    child->setAnchoredPosition({at.x, height * _anchorY.x});
    child->setLocalScale(engine::Vec3{0, 0, 0});

    engine::Handle<engine::GameObject> object(this->gameObjectCached());
    _sequence = engine::tweens::sequence();
    _sequence.append(engine::tweens::scale(child, 1.0f, _scaleDuration).setEase(_scaleEase))
        .join(engine::tweens::fade(group, 1.0f, _fadeInDuration).startAt(0.0f))
        .join(engine::tweens::anchorPos(child, {at.x, height * _anchorY.y}, _moveDuration).setEase(_moveEase))
        .appendInterval(_fadeOutDelay)
        .append(engine::tweens::fade(group, 0.0f, _fadeOutDuration).startAt(1.0f))
        .appendCallback([object] {
            if (object) object->setActive(false);
        });
    _sequence.setUpdate(true).setAutoKill(false).setTarget(this);
}

}  // namespace Game
