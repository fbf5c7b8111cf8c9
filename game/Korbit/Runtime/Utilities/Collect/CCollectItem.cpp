/*
 * Runs one item's flight: Construct lets the config's steps fill a fresh sequence, whose
 * completion reports the arrival and destroys the item. The _expected flag makes an item settle
 * with its destination only once, through Return on landing or ReturnCancel when it is destroyed
 * early.
 */
#include "Korbit/Runtime/Utilities/Collect/CCollectItem.h"

#include "Korbit/Runtime/Utilities/Collect/CCollectDestination.h"

namespace Korbit {

CCollectDestination* CCollectItem::destination() const { return _destination.get(); }

engine::RectTransform* CCollectItem::rectTransform() {
    if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    return _rectTransform.get();
}

void CCollectItem::Construct(const std::shared_ptr<const CCollectConfig>& config, CCollectDestination* destination) {
    if (!destination || !destination->alive()) {
        Destruct();
        return;
    }
    _destination = destination;
    _expected = true;
    _sequence.kill();
    _sequence = engine::tweens::sequence();
    for (const auto& step : config->steps())
        if (step) step->Apply(*this);
    _sequence.onComplete([this] { Arrive(); }).setTarget(this);
}

void CCollectItem::Arrive() {
    // Cleared before Destruct, so that onDestroy does not also cancel an item that has already
    // been counted.
    _expected = false;
    // The destination may have gone while the item flew.
    if (CCollectDestination* d = _destination.get()) d->Return();
    Destruct();
}

void CCollectItem::Destruct() { engine::destroy(gameObjectCached()); }

void CCollectItem::onDestroy() {
    _sequence.kill();
    if (_expected)
        if (CCollectDestination* d = _destination.get()) d->ReturnCancel(1);
    _expected = false;
}

}  // namespace Korbit
