#pragma once
// The gem counter: shows the stored balance and counts to the new one after a purchase.

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "_GAME/Scripts/Event/EventCurrencyChange.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace Game {

class CurrencyBar : public Vantel::MonoCached {
public:
    engine::Handle<engine::Text> _txtCount;
    float _updateDuration = 0.7f;

    // The stored gem balance.
    static int value();
    // Shows the stored balance, counting to it over _updateDuration (unscaled) when it changed.
    void UpdateValue();
    void UpdateText(int value);

    // The value the counter counts towards.
    int currentValue() const { return _currentValue; }

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void StaticBus_CurrencyChange(EventCurrencyChange&) { UpdateValue(); }

    engine::Tween _tween;
    int _currentValue = 0;
};

}  // namespace Game
