#pragma once
// Base of the game's buttons: binds the button's click to one virtual handler; and the framework's
// buttons that open an address or a popup.

#include <string>

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "Korbit/Runtime/Utilities/Popup/Popup.h"
#include "engine/core/app.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"

namespace framework {

template <Build B>
class UIButtonBase : public MonoCached<B> {
public:
    // The held button, else the object's own, else the first among its children (then held).
    engine::Button* button() {
        if (!_button) {
            _button = this->template getComponent<engine::Button>();
            if (!_button) _button = this->template getComponentInChildren<engine::Button>();
        }
        return _button.get();
    }
    void setButton(engine::Button* b) { _button = b; }

protected:
    // Creation step; subclasses that extend it call it first. The listener lives as long as the button.
    virtual void OnCreated() {
        engine::Button* b = button();
        if (!b) throw engine::NullReferenceError("UIButtonBase on " + this->name() + " has no button");
        b->onClick.add(this, [this] { Button_OnClick(); });
    }
    // Subclasses override it and call the base first.
    virtual void Button_OnClick() {}

    void awake() final { OnCreated(); }

    engine::Handle<engine::Button> _button;
};

template <Build B>
class UIButtonOpenURL : public UIButtonBase<B> {
public:
    std::string _strURL;

protected:
    void Button_OnClick() override {
        UIButtonBase<B>::Button_OnClick();
        engine::Application::openURL(_strURL);
    }
};

template <Build B>
class UIButtonOpenPopup : public UIButtonBase<B> {
public:
    // The popup template made on click.
    engine::TemplateRef _popup;
    engine::Event<Popup<B>*> eventSpawnPopup;

    Popup<B>* SpawnPopup() {
        if (!_popup) throw engine::NullReferenceError("UIButtonOpenPopup on " + this->name() + " has no popup template");
        Popup<B>* popup = PopupManager<B>::Create(*_popup);
        eventSpawnPopup.raise(popup);
        HandleSpawnPopup(popup);
        return popup;
    }

protected:
    void Button_OnClick() override {
        UIButtonBase<B>::Button_OnClick();
        SpawnPopup();
    }
    virtual void HandleSpawnPopup(Popup<B>*) {}
};

}  // namespace framework

namespace Korbit {
using UIButtonBase = framework::UIButtonBase<framework::KorbitBuild>;
using UIButtonOpenURL = framework::UIButtonOpenURL<framework::KorbitBuild>;
using UIButtonOpenPopup = framework::UIButtonOpenPopup<framework::KorbitBuild>;
}  // namespace Korbit
