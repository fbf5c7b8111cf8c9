#pragma once
// One item button of the decor shop: owned, priced in gems, or unlocked by a rewarded ad.

#include "_Scripts/Data/Enums.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class DataManager;

class Item : public engine::Component {
public:
    Zet::PropClass group = Zet::PropClass::Tile;
    // Index in the class's sprite or template list.
    int id = 0;
    engine::Handle<engine::Image> preview;
    engine::Handle<engine::Image> adsIcon;
    engine::Handle<engine::Image> gem;
    int price = 0;
    engine::Handle<engine::Text> priceTxt;
    Zet::ItemState state = Zet::ItemState::Purchased;
    // The new-item dot.
    engine::Handle<engine::GameObject> dot;
    engine::Handle<DataManager> data;
    // Position of this item's entry in the data store's reward list.
    int index = -1;

    // Pop-in after i x 0.0125 s.
    void ShowItem(int i);
    void ChangeState(Zet::ItemState s);
    // Sends the item to the decoration controller, first clearing its new-item mark.
    void InstantiateProp();
    void UseGem();
    void RewardBuy();
    // Shows the dot when the item is an unseen reward.
    void Notice();
    // The click, by state.
    void Click();

protected:
    void start() override;
    void onDisable() override;
};
