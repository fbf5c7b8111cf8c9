#pragma once
// A simpler shop tab kind: raises "tabClick" and swaps its picture. The scene does not use it.

#include "_Scripts/Data/Enums.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

class PropTab : public engine::Component {
public:
    engine::SpritePtr clickedSprite;
    engine::SpritePtr cur;
    Zet::PropClass propClass = Zet::PropClass::Tile;

    void OnClick();
    void ResetBtn();

protected:
    void start() override;
};
