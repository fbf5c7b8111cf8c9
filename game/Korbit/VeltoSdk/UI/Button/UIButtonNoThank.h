#pragma once
// The "no thanks" button of the mini-game template's popups: grows in a little after its popup has
// opened, and closes the popup when clicked.

#include "Korbit/Runtime/Utilities/Popup/Popup.h"
#include "Korbit/Runtime/Utilities/UI/UIButtonBase.h"
#include "engine/core/event.h"
#include "engine/tween/tweens.h"

namespace Game {

class UIButtonNoThank : public Korbit::UIButtonBase {
public:
    // The popup among its parents when unset.
    engine::Handle<Korbit::Popup> _popup;
    // Seconds after the popup's opening before the button grows in (scaled time).
    float _delay = 0.5f;
    float _scaleDuration = 0.25f;
    engine::Ease _ease = engine::Ease::Linear;
    // Designer-wired; raised before ActionOnClick.
    engine::Event<> OnClick;
    engine::Event<> ActionOnClick;

protected:
    // Needs a popup (engine::NullReferenceError otherwise).
    void OnCreated() override;
    void Button_OnClick() override;
    void onDestroy() override { _tween.kill(); }

private:
    engine::Tween _tween;
};

}  // namespace Game
