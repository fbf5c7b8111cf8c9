/*
 * Fills the recycling list with the costumes of the type selected in DressUpTab, refilling
 * whenever that selection changes. A running delay, restarted by each refill, staggers the cells'
 * pop-in.
 */
#include "_GAME/Scripts/Logic/DressUp/DressUpGrid.h"

#include <algorithm>

#include "_GAME/Scripts/Factory/FactoryCostume.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpGridItem.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpTab.h"
#include "engine/core/core.h"

namespace Game {

void DressUpGrid::OnCreated() {
    ScrollRectLoopPrefab::OnCreated();
    DressUpTab::costumeType().eventValueChanged.add(this, [this](CostumeType type) { Construct(type); });
}

void DressUpGrid::OnStarted() {
    ScrollRectLoopPrefab::OnStarted();
    // Construct ignores selections made before the list is initialized, so the current one is
    // picked up here.
    Construct(DressUpTab::costumeType().value());
}

void DressUpGrid::update() {
    // Ends the stagger after a refill: the next cell filled gets -1 + 0.03 = -0.97, which
    // DressUpGridItem takes as no pop.
    if (_delay > 0) _delay = -1;
}

void DressUpGrid::Construct(CostumeType type) {
    if (!_isInitialized) return;
    _costumes = FactoryCostume::GetCostumesByType(type);
    // Must be zero before the refill. The first three cells then get 0.03, 0.06 and 0.09 seconds.
    _delay = 0;
    _scrollRect->setTotalCount(static_cast<int>(_costumes.size()));
    _scrollRect->RefillCells();
}

void DressUpGrid::ProvideData(engine::Transform* target, int index) {
    _delay += PopInterval;
    // With no costumes the clamp below would have an upper bound of -1, under its lower one.
    if (_costumes.empty()) return;
    auto* item = target->gameObject()->getComponent<DressUpGridItem>();
    if (!item) throw engine::NullReferenceError("The costume cell " + target->gameObject()->name() + " has no DressUpGridItem");
    item->Construct(_costumes[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_costumes.size()) - 1))], _delay);
}

}  // namespace Game
