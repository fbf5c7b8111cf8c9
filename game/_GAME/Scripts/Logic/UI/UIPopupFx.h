#pragma once
// The popup's sound and feel: the appear sound and a medium haptic when it opens, another when it has closed.

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "Vantel/Runtime/Utilities/Popup/Popup.h"

namespace Game {

class UIPopupFx : public Vantel::MonoCached {
protected:
    // Needs a Vantel popup on the same object (engine::NullReferenceError otherwise).
    void start() override;
    void onDestroy() override;

private:
    engine::Handle<Vantel::Popup> _popup;
    engine::ListenerToken _closeEndListener = 0;
};

}  // namespace Game
