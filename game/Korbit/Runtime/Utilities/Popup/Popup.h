#pragma once
// A modal UI panel that animates in when enabled, closes on request or on the back key, plays its
// opening backwards and then deactivates or destroys itself; and the per-build popup stack.

#include <algorithm>
#include <concepts>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Korbit/Runtime/Extensions/ExtensionsRectTransform.h"
#include "Korbit/Runtime/Mono/MonoCached.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace framework {

template <Build B>
class Popup;
template <Build B>
class PopupAnimation;

// The stack of open popups (the top is the last entry), the root new popups are created under,
// and popup creation from templates. Each build has its own.
template <Build B>
class PopupManager {
public:
    // Nothing in the game listens; raised when a popup is pushed, resp. popped from the top.
    static engine::Event<Popup<B>*>& eventPopupOpened() { return statics().opened; }
    static engine::Event<Popup<B>*>& eventPopupClosed() { return statics().closed; }

    // The held root, else the first UI canvas in the loaded scenes (then held).
    static engine::Transform* root() {
        auto& s = statics();
        if (!s._root)
            if (auto* canvas = engine::findObjectOfType<engine::Canvas>()) s._root = canvas->transform();
        return s._root.get();
    }
    static void SetRoot(engine::Transform* root) { statics()._root = root; }

    // A copy of the template under the root, keeping its local placement, drawn above its siblings.
    // A template without a Popup on its root throws std::invalid_argument and makes no copy.
    static Popup<B>* Create(const engine::Template& prefab) {
        if (!prefab.prototype()->getComponent<Popup<B>>())
            throw std::invalid_argument("Popup template " + prefab.name() + " has no Popup on its root");
        engine::GameObject* copy = prefab.instantiate(root(), false);
        copy->transform()->setAsLastSibling();
        return copy->getComponent<Popup<B>>();
    }

    // The open popups, bottom first.
    static std::vector<Popup<B>*> stack() {
        std::vector<Popup<B>*> out;
        for (auto& h : statics()._mainStack)
            if (h) out.push_back(h.get());
        return out;
    }

    // Called by Popup only. The Korbit build can leave the back key with the previous top.
    static void PushToStack(Popup<B>* popup, bool hideTop) requires std::same_as<B, KorbitBuild> { push(popup, hideTop); }
    static void PushToStack(Popup<B>* popup) requires std::same_as<B, VantelBuild> { push(popup, true); }
    static void PopFromStack(Popup<B>* popup);

private:
    struct Statics {
        std::vector<engine::Handle<Popup<B>>> _mainStack;
        engine::Handle<engine::Transform> _root;
        engine::Event<Popup<B>*> opened, closed;
    };
    static Statics& statics() { return engine::Engine::current().perRun<Statics>(); }
    static void push(Popup<B>* popup, bool hideTop);
};

template <Build B>
class Popup : public MonoCached<B> {
public:
    float openDuration() const { return _openDuration; }
    float closeDuration() const { return _closeDuration; }
    // Designer values; durations are at least 0.01 s.
    void setOpenDuration(float seconds) { _openDuration = std::max(seconds, 0.01f); }
    void setCloseDuration(float seconds) { _closeDuration = std::max(seconds, 0.01f); }
    bool isLocked() const { return _isLocked; }
    void setIsLocked(bool locked) { _isLocked = locked; }
    bool deactiveOnClosed() const { return _deactiveOnClosed; }
    void setDeactiveOnClosed(bool deactivate) { _deactiveOnClosed = deactivate; }
    // The parts of the opening animation, applied in order when the sequence is first built.
    std::vector<std::shared_ptr<PopupAnimation<B>>>& animations() { return _animations; }

    engine::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    const engine::Sequence& sequence() const { return _sequence; }
    engine::Event<>& onOpenStart() { return _onOpenStart; }
    engine::Event<>& onOpenEnd() { return _onOpenEnd; }
    engine::Event<>& onCloseStart() { return _onCloseStart; }
    engine::Event<>& onCloseEnd() { return _onCloseEnd; }
    // True from enabling until a close starts; resp. while it is the top and hears the back key.
    bool isOpening() const { return _isOpening; }
    bool isEnabled() const { return _isEnabled; }

    // Starts closing unless locked; ignored while the opening or closing plays.
    void Close() {
        if (!_isLocked) StartClosing();
    }
    // Closes even when locked; asked during the opening, it closes as soon as the opening ends.
    void CloseForced() {
        if (_sequence.isPlaying() && _isOpening) _closeWhenOpened = true;
        else StartClosing();
    }
    void SetEnabled(bool enabled) { _isEnabled = enabled; }
    // Stretches the popup's rectangle over its parent.
    void SetupRectTransform() {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(this->transformCached()))
            ExtensionsRectTransform::StretchByParent(*rect);
    }

protected:
    void awake() override {
        _canvasGroup = this->template getComponent<engine::CanvasGroup>();
        if (!_canvasGroup) _canvasGroup = this->gameObjectCached()->template addComponent<engine::CanvasGroup>();
    }
    void onEnable() override {
        if constexpr (std::same_as<B, KorbitBuild>) PopupManager<B>::PushToStack(this, true);
        else PopupManager<B>::PushToStack(this);
        _isOpening = true;
        _isEnabled = true;
        _closeWhenOpened = false;
        _onOpenStart.raise();
        if (!_sequence.isActive()) BuildSequence();
        // A close may have slowed it down; every opening runs at its own speed.
        _sequence.setTimeScale(1);
        _sequence.restart(false);
        _sequence.playForward();
    }
    void onDisable() override {
        PopupManager<B>::PopFromStack(this);
        _onCloseEnd.raise();
    }
    void onDestroy() override { _sequence.kill(); }
    void update() override {
        // A forced close asked during the opening runs once the opening has finished.
        if (_closeWhenOpened && !_sequence.isPlaying()) StartClosing();
        if (!_isLocked && _isEnabled && engine::Input::getKeyDown(engine::KeyCode::Escape)) StartClosing();
    }

private:
    friend class PopupManager<B>;

    void BuildSequence() {
        _sequence = engine::tweens::sequence();
        if (_animations.empty()) _sequence.appendInterval(_openDuration);
        else
            for (auto& part : _animations)
                if (part) part->Apply(this, _sequence);
        engine::Handle<Popup> self(this);
        _sequence.setAutoKill(false).setTarget(this).onStepComplete([self] {
            if (self) self->OnPassCompleted();
        });
    }
    void StartClosing() {
        if (_sequence.isPlaying()) return;
        _isOpening = false;
        _closeWhenOpened = false;
        _canvasGroup->setInteractable(false);
        _onCloseStart.raise();
        if (_openDuration > 0 && _closeDuration > 0) _sequence.setTimeScale(_openDuration / _closeDuration);
        _sequence.playBackwards();
    }
    void OnPassCompleted() {
        if (_isOpening) {
            _onOpenEnd.raise();
            _canvasGroup->setInteractable(true);
        } else if (_deactiveOnClosed) {
            this->gameObjectCached()->setActive(false);
        } else {
            engine::destroy(this->gameObjectCached());
        }
    }

    float _openDuration = 0.2f;
    float _closeDuration = 0.2f;
    bool _isLocked = false;
    bool _deactiveOnClosed = false;
    std::vector<std::shared_ptr<PopupAnimation<B>>> _animations;
    engine::Event<> _onOpenStart, _onOpenEnd, _onCloseStart, _onCloseEnd;
    bool _isOpening = false;
    bool _isEnabled = false;
    bool _closeWhenOpened = false;
    engine::Sequence _sequence;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
};

template <Build B>
void PopupManager<B>::push(Popup<B>* popup, bool hideTop) {
    auto& s = statics();
    if (hideTop && !s._mainStack.empty())
        if (auto& top = s._mainStack.back()) top->_isEnabled = false;
    s._mainStack.emplace_back(popup);
    s.opened.raise(popup);
}

template <Build B>
void PopupManager<B>::PopFromStack(Popup<B>* popup) {
    auto& stack = statics()._mainStack;
    if (stack.empty()) return;
    if (!stack.back().is(popup)) {
        auto it = std::find_if(stack.begin(), stack.end(), [&](auto& h) { return h.is(popup); });
        if (it != stack.end()) stack.erase(it);
        return;
    }
    stack.pop_back();
    if (!stack.empty())
        if (auto& top = stack.back()) top->_isEnabled = true;
    statics().closed.raise(popup);
}

}  // namespace framework

namespace Korbit {
using Popup = framework::Popup<framework::KorbitBuild>;
using PopupManager = framework::PopupManager<framework::KorbitBuild>;
}  // namespace Korbit

#include "Korbit/Runtime/Utilities/Popup/PopupAnimation.h"
