#pragma once
// The prop reward reel: a strip of decor props the player does not own; the won one joins the
// owned props and the shop's reward items at once. In its puzzle form it only hides when done.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "_Scripts/UI/RewardReel.h"
#include "engine/core/template.h"

class LootboxData;
class Props;
namespace engine {
class Image;
}

class Lootbox : public RewardReel {
public:
    // The longer side of a prop picture in the strip and in the reveal, in pixels.
    static constexpr float FitSize = 250;

    // Designer-set: the candidate props.
    std::shared_ptr<LootboxData> lootBoxData;
    // Shows the won prop.
    engine::Handle<engine::Image> review;
    // The strip's cell, as the content's child 0 was made: an image whose child 0 is the prop's image.
    engine::TemplateRef cell;
    // The puzzle's form: the reel hides itself when done.
    bool isRoomSort = false;

    // Run time.
    std::vector<Props*> bonusBase;
    // The candidates not owned.
    std::vector<Props*> propBonus;
    // The strip's slots; cell n shows slot n - 1.
    std::array<Props*, SlotCount> bonusArr{};

    void FocusBox(int cell) override;
    // Native size, scaled down so the longer side is at most FitSize.
    static void ResizeSpriteToFit(engine::Image& image);

protected:
    void onEnable() override;
    void Init() override;
    bool isCostume() const override { return false; }
    bool roomSort() const override { return isRoomSort; }
    std::string_view adPlacement() const override { return "Order_ViewWin_BtnOpenLootBoxAdsItem"; }
};
