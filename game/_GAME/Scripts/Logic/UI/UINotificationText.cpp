#include "_GAME/Scripts/Logic/UI/UINotificationText.h"

#include <vector>

#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "_GAME/Scripts/Factory/FactoryPrefab.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace Game {
inline namespace OnVantel {
namespace {

// The toasts of this run: one slot, so one toast object is reused.
struct ToastPool {
    std::vector<engine::Handle<UINotificationText>> _pool = std::vector<engine::Handle<UINotificationText>>(1);
    std::size_t _poolIndex = 0;
};

ToastPool& pool() { return engine::Engine::current().perRun<ToastPool>(); }

engine::RectTransform* rectOf(engine::Transform* t) {
    auto* rect = dynamic_cast<engine::RectTransform*>(t);
    if (!rect) throw engine::NullReferenceError("UINotificationText needs rectangle transforms on " + t->gameObject()->name());
    return rect;
}

}  // namespace

void UINotificationText::Push(const std::string& msg) {
    ToastPool& p = pool();
    if (p._poolIndex >= p._pool.size()) p._poolIndex = 0;
    auto& slot = p._pool[p._poolIndex];
    if (!slot) {
        engine::GameObject* made = FactoryPrefab::uiNotificationText()->instantiate();
        slot = made->getComponent<UINotificationText>();
        if (!slot) throw engine::NullReferenceError("The toast template " + made->name() + " has no UINotificationText");
    }
    UINotificationText* toast = slot.get();
    engine::Transform* t = toast->transformCached();
    t->setParent(Vantel::PopupManager::root(), false);
    t->setAsLastSibling();
    toast->gameObjectCached()->setActive(true);
    toast->Show(msg);
    ++p._poolIndex;
}

void UINotificationText::Show(const std::string& msg) {
    if (_txtMain) _txtMain->setText(msg);
    if (!_sequence.isActive()) BuildSequence();
    _sequence.restart();
    _sequence.play();
}

void UINotificationText::BuildSequence() {
    engine::Transform* self = transformCached();
    if (self->childCount() == 0) throw engine::NullReferenceError("The toast " + name() + " has no moving part");
    engine::RectTransform* own = rectOf(self);
    engine::RectTransform* child = rectOf(self->getChild(0));
    auto* group = getComponent<engine::CanvasGroup>();
    if (!group) throw engine::NullReferenceError("The toast " + name() + " has no canvas group");

    const float height = own->rect().height;
    const engine::Vec2 at = child->anchoredPosition();
    child->setAnchoredPosition({at.x, height * _anchorY.x});
    child->setLocalScale(engine::Vec3{0, 0, 0});

    engine::Handle<engine::GameObject> object(gameObjectCached());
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

}  // namespace OnVantel
}  // namespace Game
