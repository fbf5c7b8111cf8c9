#pragma once
// One tab of the decor shop's tab bar.

#include "_Scripts/Data/Enums.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class TabBtn : public engine::Component {
public:
    engine::Handle<engine::Image> icon;
    // Separator shown while unselected.
    engine::Handle<engine::GameObject> line;
    // New-item dot.
    engine::Handle<engine::GameObject> dot;
    engine::SpritePtr unclickSpr;
    engine::SpritePtr clickedSpr;
    // Frame of the selected tab.
    engine::SpritePtr bolder;
    engine::Handle<engine::Button> btn;
    Zet::PropClass propClass = Zet::PropClass::Tile;

    // The dot shows while the class has an unseen reward prop.
    void NewItemSetup();
    // Selects the tab: asks for the tab interstitial and raises "tabClick".
    void Clicked();
    void UnClick();

protected:
    void onEnable() override;
    void start() override { NewItemSetup(); }
};
