// The finished room's record: one text per handed-out item, stored under the level record's name.

#include <fmt/format.h>

#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "_Scripts/CleanerGameplay/CleanWin.h"
#include "_Scripts/CleanerGameplay/CleanerItem.h"
#include "_Scripts/CleanerGameplay/LevelModule.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/save_store.h"

void LevelModule::SaveData() {
    // Records follow hand-out order. Items destroyed since then are skipped, so there can be fewer
    // records than entries in decorations.
    for (const auto& handle : decorations) {
        CleanerItem* item = handle.get();
        if (!item) continue;
        engine::Transform* t = item->transform();
        // Position and scale are local, so they hold relative to the item's parent. Scale is
        // stored as its x alone.
        saveData.push_back(CleanWin::RecordText(item->pClass, item->id, t->localPosition(), item->ItemRenderer().sortingOrder(),
                                                t->localScale().x));
    }
    CleanManager* manager = CleanManager::instance();
    const std::string name = manager ? manager->RecordName() : std::string();
    // A missing manager also gives an empty name, so this one check covers both cases; the texts
    // then stay in saveData and nothing is written to the store.
    if (name.empty()) {
        engine::Log::error(fmt::format("{}: no level record to store the finished room under", gameObject()->name()));
        return;
    }
    engine::SaveStore::save(name, saveData);
}
