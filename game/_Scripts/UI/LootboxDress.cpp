/*
 * Builds the reel from costumes that are still locked and unlocks the one it stops on. Init fills
 * bonusArr and the strip in the same order, and FocusBox uses that array to turn a cell number
 * into a costume.
 */
#include "_Scripts/UI/LootboxDress.h"

#include <fmt/format.h>

#include "_GAME/Scripts/Data/DataCostume.h"
#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "_Scriptable/LootboxData.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

void LootboxDress::onEnable() {
    // Without loot box data the list is empty, and Init then goes straight to RewardCheck.
    bonusBase = lootBoxData ? lootBoxData->costumes : std::vector<Game::Costume*>{};
    RewardReel::onEnable();
}

void LootboxDress::Init() {
    showClosed();
    clearStrip();
    propBonus.clear();
    bonusArr.fill(nullptr);
    for (Game::Costume* costume : bonusBase)
        if (costume && !costume->data().isUnlocked()) propBonus.push_back(costume);
    if (propBonus.empty()) {
        RewardCheck();
        return;
    }
    for (int j = 0; j < SlotCount; ++j) {
        // The index wraps, so two locked costumes alternate along the strip.
        Game::Costume* costume = propBonus[static_cast<std::size_t>(j) % propBonus.size()];
        bonusArr[static_cast<std::size_t>(j)] = costume;
        if (costume->prefab())
            costume->prefab()->instantiate(contentPanel.operator->());
        else
            engine::Log::error(fmt::format("{}: the costume {} has no preview template", gameObject()->name(), costume->skin()));
    }
}

void LootboxDress::FocusBox(int cell) {
    Game::Costume* won = bonusArr.at(static_cast<std::size_t>(cell - 1));
    won->data().Unlock();
    // The unlock is saved before the reveal starts, so the prize does not depend on the animation
    // finishing.
    Game::DataCostume::Save();
    engine::GameObject* copy = won->prefab() ? won->prefab()->instantiate(boxParent.operator->()) : nullptr;
    if (!copy) {
        invoke("RewardCheck", 2.5f, [this] { RewardCheck(); });
        return;
    }
    pickedCostume = copy;
    if (copy->transform()->childCount() > 0) {
        engine::Transform* figure = copy->transform()->getChild(0);
        engine::Vec3 at = figure->localPosition();
        // Only the depth is reset to 0; the figure keeps its own x and y.
        figure->setLocalPosition({at.x, at.y, 0});
    }
    reveal(copy->transform(), dressPos.operator->(), 2.5f);
}
