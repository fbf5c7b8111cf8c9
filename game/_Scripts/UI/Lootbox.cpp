/*
 * Turns the designer's prop list into a reel. onEnable collects the Props components from the
 * templates, Init drops the owned ones and fills the slots and cells, and FocusBox grants the prop
 * of the chosen cell. bonusArr links the last two by recording which prop each cell shows, so Init
 * has to fill it before FocusBox reads it.
 */
#include "_Scripts/UI/Lootbox.h"

#include <algorithm>

#include <fmt/format.h>

#include "_Scriptable/LootboxData.h"
#include "_Scripts/Data/Enums.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/System/DataManager.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

// Without a data store nothing counts as owned, so every candidate stays in the reel.
bool owned(const DataManager* store, const Props& prop) {
    if (!store) return false;
    const auto it = store->purchasedProps.find(prop.pClass);
    return it != store->purchasedProps.end() && std::find(it->second.begin(), it->second.end(), prop.id) != it->second.end();
}

}  // namespace

void Lootbox::ResizeSpriteToFit(engine::Image& image) {
    image.setNativeSize();
    auto* rect = image.gameObject()->getComponent<engine::RectTransform>();
    const engine::Vec2 size = rect->sizeDelta();
    const float longer = std::max(size.x, size.y);
    // Both sides take the same factor, which keeps the proportions: 500 x 300 becomes 250 x 150,
    // while 200 x 100 stays as it is.
    if (longer > FitSize) rect->setSizeDelta(size * (FitSize / longer));
}

void Lootbox::onEnable() {
    bonusBase.clear();
    if (lootBoxData)
        for (const engine::TemplateRef& source : lootBoxData->props)
            if (Props* prop = source ? source->prototype()->getComponent<Props>() : nullptr) bonusBase.push_back(prop);
    // The candidates are gathered before the base class is enabled, because Init works from
    // bonusBase.
    RewardReel::onEnable();
}

void Lootbox::Init() {
    showClosed();
    if (auto* picture = review.get()) picture->gameObject()->setActive(false);
    // Filled afresh each time: the puzzle can show the same reel again.
    clearStrip();
    propBonus.clear();
    bonusArr.fill(nullptr);
    const DataManager* store = DataManager::instance();
    for (Props* prop : bonusBase)
        if (!owned(store, *prop)) propBonus.push_back(prop);
    if (propBonus.empty()) {
        RewardCheck();
        return;
    }
    for (int j = 0; j < SlotCount; ++j) {
        // The index wraps, so a short list repeats along the strip: with three props, slots 0 to 4
        // take props 0, 1, 2, 0, 1.
        Props* prop = propBonus[static_cast<std::size_t>(j) % propBonus.size()];
        bonusArr[static_cast<std::size_t>(j)] = prop;
        if (!cell) continue;
        engine::GameObject* made = cell->instantiate(contentPanel.operator->());
        if (made->transform()->childCount() == 0) continue;
        if (auto* image = made->transform()->getChild(0)->gameObject()->getComponent<engine::Image>()) {
            image->setSprite(prop->spr);
            ResizeSpriteToFit(*image);
        }
    }
}

void Lootbox::FocusBox(int cellIndex) {
    // Cells count from 1. Cell 0 would turn into a huge index, which at() answers with an
    // exception.
    Props* won = bonusArr.at(static_cast<std::size_t>(cellIndex - 1));
    if (DataManager* store = DataManager::instance()) {
        store->AddRewardItem(won->pClass, won->id);
        store->purchasedProps[won->pClass].push_back(won->id);
        // Saving comes after the push, so the saved list of this class includes the new prop.
        store->SavePuchasedProp(static_cast<int>(won->pClass));
    } else {
        engine::Log::error(fmt::format("{}: no data store to keep the prop {} {}", gameObject()->name(), Zet::enumName(won->pClass), won->id));
    }
    engine::Image* picture = review.get();
    if (!picture) {
        invoke("RewardCheck", 3.0f, [this] { RewardCheck(); });
        return;
    }
    picture->setSprite(won->spr);
    ResizeSpriteToFit(*picture);
    reveal(picture->transform(), decorPos.operator->(), 3.0f);
}
