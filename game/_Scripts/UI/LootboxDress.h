#pragma once
// The costume reward reel: a strip of costumes the player does not own; the won one is unlocked
// and saved at once.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "_Scripts/UI/RewardReel.h"

class DressLootboxData;
namespace Game {
class Costume;
}

class LootboxDress : public RewardReel {
public:
    // Designer-set: the candidate costumes.
    std::shared_ptr<DressLootboxData> lootBoxData;

    // Run time.
    std::vector<Game::Costume*> bonusBase;
    // The candidates not owned.
    std::vector<Game::Costume*> propBonus;
    // The strip's slots; cell n shows slot n - 1.
    std::array<Game::Costume*, SlotCount> bonusArr{};
    // The copy of the won costume shown over the box.
    engine::Handle<engine::GameObject> pickedCostume;

    void FocusBox(int cell) override;

protected:
    void onEnable() override;
    void Init() override;
    bool isCostume() const override { return true; }
    std::string_view adPlacement() const override { return "Order_ViewWin_BtnOpenLootBoxAdsDress"; }
};
