#pragma once
// The yes/no popup: reports true once it has closed after Yes, false after any other close.

#include <functional>
#include <string>

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Game {

class Confirm : public Vantel::MonoCached {
public:
    // Sets the message and adds the callback. The caller makes the popup from
    // FactoryPrefab.confirmPopup with the Vantel popup manager and takes its Confirm.
    void Construct(const std::string& message, std::function<void(bool)> onConfirm);

    engine::Handle<engine::Text> _txtMessage;
    engine::Handle<engine::Button> _btnYes;
    engine::Handle<engine::Button> _btnNo;
    // The popup on the same object when unset.
    engine::Handle<Vantel::Popup> _popup;
    engine::Event<bool> eventConfirm;

    bool isConfirm() const { return _isConfirm; }

protected:
    void start() override;
    void onDestroy() override;

private:
    bool _isConfirm = false;
    engine::ListenerToken _closeEndListener = 0;
};

}  // namespace Game
