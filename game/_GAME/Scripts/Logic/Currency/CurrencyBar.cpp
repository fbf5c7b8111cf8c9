/*
 * Shows the gem balance kept in the preferences and follows it through EventCurrencyChange. The
 * event only triggers a fresh read of the stored value, so the store must be written before the
 * event is posted.
 */
#include "_GAME/Scripts/Logic/Currency/CurrencyBar.h"

#include <string>

#include "Vantel/Runtime/Patterns/EventBus/StaticBus.h"
#include "_GAME/Scripts/Logic/Currency/CurrencyHelper.h"
#include "engine/store/prefs.h"

namespace Game {

using CurrencyBus = Vantel::StaticBus<EventCurrencyChange>;

int CurrencyBar::value() { return engine::Prefs::getInt(CurrencyHelper::GemKey, 0); }

void CurrencyBar::awake() { CurrencyBus::Subscribe(this, &CurrencyBar::StaticBus_CurrencyChange); }

// The first display is set directly, without counting up from zero.
void CurrencyBar::start() {
    _currentValue = value();
    UpdateText(_currentValue);
}

void CurrencyBar::onDestroy() {
    CurrencyBus::Unsubscribe(this, &CurrencyBar::StaticBus_CurrencyChange);
    _tween.kill();
}

void CurrencyBar::UpdateValue() {
    const int stored = value();
    if (stored == _currentValue) {
        UpdateText(stored);
        return;
    }
    if (_updateDuration > 0) {
        // Two counters would write the same text in turn, so the running one is stopped first.
        _tween.kill();
        engine::Handle<CurrencyBar> self(this);
        _tween = engine::tweens::counter(_currentValue, stored, _updateDuration, [self](int shown) {
                     if (self) self->UpdateText(shown);
                 })
                     .setUpdate(true)
                     .setTarget(this);
        // Set to the target at once, not when the count ends. If 100 drops to 70 and then to 50
        // mid-count, the second count starts from 70.
        _currentValue = stored;
        return;
    }
    _currentValue = stored;
    UpdateText(stored);
}

void CurrencyBar::UpdateText(int shown) {
    if (_txtCount) _txtCount->setText(std::to_string(shown));
}

}  // namespace Game
