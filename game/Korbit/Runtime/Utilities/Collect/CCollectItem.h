#pragma once
// One flying item of a collect effect: plays its config's steps, then reports its arrival.

#include <memory>

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "Korbit/Runtime/Utilities/Collect/CCollectConfig.h"
#include "engine/core/handle.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace Korbit {

class CCollectDestination;

class CCollectItem : public MonoCached {
public:
    // Builds the item's animation toward the destination; with the destination gone it destroys itself.
    void Construct(const std::shared_ptr<const CCollectConfig>& config, CCollectDestination* destination);
    void Destruct();

    engine::Sequence& sequence() { return _sequence; }
    CCollectDestination* destination() const;
    engine::RectTransform* rectTransform();

protected:
    void onDestroy() override;

private:
    void Arrive();

    engine::Sequence _sequence;
    engine::Handle<CCollectDestination> _destination;
    engine::Handle<engine::RectTransform> _rectTransform;
    bool _expected = false;  // counted by the destination and not yet arrived
};

}  // namespace Korbit
