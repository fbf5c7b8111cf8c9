/*
 * Runs a collect effect from spawning to clean-up. The helper creates the effect object beside the
 * destination, and Construct schedules the items as children of that object. Once spawning is
 * over, a poll watches for the last child to go, and Destruct then reports to the destination and
 * the caller. The destination is held by handle and checked before each report, since it may
 * disappear first.
 */
#include "Korbit/Runtime/Utilities/Collect/CCollect.h"

#include "Korbit/Runtime/Extensions/ExtensionsArray.h"
#include "Korbit/Runtime/Extensions/ExtensionsGameObject.h"
#include "Korbit/Runtime/Utilities/Collect/CCollectDestination.h"
#include "Korbit/Runtime/Utilities/Collect/CCollectItem.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"

namespace Korbit {

void CCollect::Construct(std::shared_ptr<const CCollectConfig> config, CCollectDestination* destination, int count,
                         std::function<void()> onComplete) {
    _config = std::move(config);
    _destination = destination;
    _onComplete = std::move(onComplete);

    int n = _config->GetSpawnCount(count);
    if (n > 0 && _config->spawnPositions().empty()) {
        engine::Log::warning("Collect config " + _config->name + " has no sample points; no items are shown");
        n = 0;
    }
    // The first item comes at once and the last at the full spawn time: 6 items over 0.5 s are 0.1
    // s apart. Fewer than two would make the divisor zero or negative.
    const float interval = n < 2 ? 0.0f : _config->spawnDuration() / static_cast<float>(n - 1);
    engine::Sequence sequence = engine::tweens::sequence();
    for (int i = 0; i < n; ++i) {
        const engine::Vec3 point = ExtensionsArray::GetLoop(_config->spawnPositions(), i);
        sequence.appendCallback([this, point] { Spawn(point); });
        sequence.appendInterval(interval);
    }
    sequence.onComplete([this] { StartCheckEmptyLoop(); }).setTarget(this);
    _tween.kill();
    _tween = sequence;
    _unspawned = n;

    // Called even when n is 0, so the destination still learns the collected amount.
    if (CCollectDestination* d = _destination.get()) d->ReturnBegin(count, n);
}

void CCollect::Spawn(engine::Vec3 position) {
    if (_unspawned > 0) --_unspawned;
    engine::TemplateRef prefab = _config->spawnPrefab();
    if (!prefab) throw engine::NullReferenceError("Collect config " + _config->name + " has no item template");
    auto* item = ExtensionsGameObject::Create<CCollectItem>(*prefab, transformCached(), false);
    if (!item) throw engine::NullReferenceError("The item template of " + _config->name + " has no CCollectItem");
    item->transformCached()->setLocalPosition(position);
    item->Construct(_config, _destination.get());
}

// Starts only after the last spawn, because a gap between two items would otherwise look like the
// end. The endless loop exists for its onUpdate; the one-second length and empty callback do no
// work.
void CCollect::StartCheckEmptyLoop() {
    _tween.kill();
    _tween = engine::tweens::delayedCall(1, [] {}).setLoops(-1).onUpdate([this] { CheckEmpty(); }).setTarget(this);
}

void CCollect::CheckEmpty() {
    for (engine::Transform* child : transformCached()->children())
        if (child->alive()) return;
    Destruct();
}

// _finished keeps the end report and the callback from happening twice. The object is destroyed
// last, so it still exists while the callback runs.
void CCollect::Destruct() {
    if (_finished) return;
    _finished = true;
    _tween.kill();
    if (CCollectDestination* d = _destination.get()) d->ReturnEnd();
    if (auto onComplete = std::move(_onComplete)) onComplete();
    engine::destroy(gameObjectCached());
}

// When the effect is removed midway, say after 2 of 6 items, the destination is told that 4 will
// not come. onComplete is not called from here.
void CCollect::onDestroy() {
    _tween.kill();
    // Items that will never be made are not waited for.
    if (_unspawned > 0)
        if (CCollectDestination* d = _destination.get()) d->ReturnCancel(_unspawned);
    _unspawned = 0;
}

void CCollectHelper::Spawn(const std::shared_ptr<const CCollectConfig>& config, int count, engine::Vec3 spawnPosition,
                           std::function<void()> onComplete) {
    CCollectDestination* destination = CCollectDestinationHelper::Get(config.get());
    if (!destination) {
        if (onComplete) onComplete();
        return;
    }
    // Sharing the destination's parent as last sibling puts the items in front of the other
    // children there.
    engine::RectTransform* rect = engine::ui::createUIObject(config->name, destination->transform()->parent());
    rect->setAsLastSibling();
    rect->setPosition(spawnPosition);
    rect->gameObject()->addComponent<CCollect>()->Construct(config, destination, count, std::move(onComplete));
}

}  // namespace Korbit
