/*
 * Spends gems by checking the stored balance, writing the reduced one and announcing the change.
 */
#include "_GAME/Scripts/Logic/Currency/CurrencyHelper.h"

#include "Vantel/Runtime/Patterns/EventBus/StaticBus.h"
#include "_GAME/Scripts/Event/EventCurrencyChange.h"
#include "_GAME/Scripts/Logic/UI/UINotificationText.h"
#include "engine/store/prefs.h"

namespace Game {

bool CurrencyHelper::Purchase(int amount) {
    const int balance = engine::Prefs::getInt(GemKey, 0);
    // A balance equal to the amount passes and leaves 0.
    if (balance < amount) {
        UINotificationText::Push(NotEnoughMessage);
        return false;
    }
    engine::Prefs::setInt(GemKey, balance - amount);
    // Posted after the write because CurrencyBar reads the balance back from the preferences.
    Vantel::StaticBus<EventCurrencyChange>::Post();
    return true;
}

}  // namespace Game
