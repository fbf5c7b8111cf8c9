#include "_GAME/Scripts/Logic/Confirm/Confirm.h"

namespace Game {

void Confirm::Construct(const std::string& message, std::function<void(bool)> onConfirm) {
    if (_txtMessage) _txtMessage->setText(message);
    if (onConfirm) eventConfirm.add(std::move(onConfirm));
}

void Confirm::start() {
    if (!_popup) _popup = getComponent<Vantel::Popup>();
    if (!_popup) throw engine::NullReferenceError("Confirm on " + name() + " has no popup");
    // Not tied to this object: a popup that is destroyed ends its close while this component is
    // already marked dead; the listener goes in onDestroy, which runs after every disable.
    _closeEndListener = _popup->onCloseEnd().add([this] { eventConfirm.raise(_isConfirm); });
    if (_btnYes)
        _btnYes->onClick.add(this, [this] {
            _isConfirm = true;
            if (_popup) _popup->Close();
        });
    if (_btnNo)
        _btnNo->onClick.add(this, [this] {
            if (_popup) _popup->Close();
        });
}

void Confirm::onDestroy() {
    if (_closeEndListener && _popup) _popup->onCloseEnd().remove(_closeEndListener);
    _closeEndListener = 0;
}

}  // namespace Game
