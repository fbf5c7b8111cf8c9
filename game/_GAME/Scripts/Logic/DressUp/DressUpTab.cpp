/*
 * Holds the selected costume type for the whole dress-up scene and shows the strip of tabs for it.
 * DressUpGrid listens to the same value, so setting it both refills the grid and scrolls the
 * strip.
 */
#include "_GAME/Scripts/Logic/DressUp/DressUpTab.h"

#include <algorithm>
#include <string>

#include "_GAME/Scripts/Logic/DressUp/DressUpTabItem.h"
#include "engine/core/core.h"

namespace Game {
namespace {
struct Statics {
    // Kept per engine run and outside any component, so listeners can attach before a strip is
    // enabled. Shirt stands until then.
    Vantel::LValue<CostumeType> costumeType{CostumeType::Shirt};
};
}  // namespace

Vantel::LValue<CostumeType>& DressUpTab::costumeType() { return engine::Engine::current().perRun<Statics>().costumeType; }

// Each enabling goes back to the body colour tab, whatever was selected before.
void DressUpTab::onEnable() { costumeType().setValue(CostumeType::Body_Color); }

void DressUpTab::OnCreated() {
    ScrollRectLoopPrefab::OnCreated();
    costumeType().eventValueChanged.add(this, [this](CostumeType) {
        // The selection can change before the list has cells to scroll to. OnStarted makes up for
        // that.
        if (_isInitialized) ScrollToSelected();
    });
}

void DressUpTab::OnStarted() {
    ScrollRectLoopPrefab::OnStarted();
    // The strip was enabled on the body colour tab before it had cells: bring that tab into view.
    ScrollToSelected();
}

void DressUpTab::ScrollToSelected() {
    auto it = std::find(_costumeTypes.begin(), _costumeTypes.end(), costumeType().value());
    int index = it == _costumeTypes.end() ? 0 : static_cast<int>(it - _costumeTypes.begin());
    // Aims three cells ahead of the selected one so that earlier tabs stay in view: index 10
    // scrolls to cell 7, while index 2 would give -1 and is held at 0. A type without a tab
    // scrolls to the start.
    _scrollRect->ScrollToCellWithinTime(std::max(index - 3, 0), ScrollDuration);
}

void DressUpTab::ProvideData(engine::Transform* target, int index) {
    if (_costumeTypes.empty()) return;
    auto* item = target->gameObject()->getComponent<DressUpTabItem>();
    if (!item) throw engine::NullReferenceError("The tab cell " + target->gameObject()->name() + " has no DressUpTabItem");
    // The index is clamped, so one outside the list shows the nearest end tab.
    item->Construct(_costumeTypes[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_costumeTypes.size()) - 1))]);
}

// Compares the strip's tabs with Types() and answers the absent ones in type order, logging a
// warning for each. The strip itself is not changed.
std::vector<CostumeType> DressUpTab::CheckMissingTab() const {
    std::vector<CostumeType> missing;
    for (CostumeType type : CostumeTypeHelper::Types()) {
        if (std::find(_costumeTypes.begin(), _costumeTypes.end(), type) != _costumeTypes.end()) continue;
        missing.push_back(type);
        engine::Log::warning("DressUpTab: no tab for costume type " + std::to_string(static_cast<int>(type)));
    }
    return missing;
}

}  // namespace Game
