/*
 * Asks for the opening ad at once, then hooks the closing ad to the popup, which is looked up only
 * when the closing ad is wanted.
 */
#include "_GAME/Scripts/Logic/Ads/UIPopupAds.h"

#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"

namespace Game {

void UIPopupAds::start() {
    if (!_dontShowOnOpen) AdsHelper::ShowInterstitial(ToString(_placementOpen));
    if (_dontShowOnClose) return;
    auto* popup = getComponent<Vantel::Popup>();
    if (!popup) throw engine::NullReferenceError("UIPopupAds on " + name() + " has no popup");
    popup->onCloseStart().add(this, [this] { AdsHelper::ShowInterstitial(ToString(_placementClose)); });
}

}  // namespace Game
