#pragma once
// A persistent holder object of the SDK, kept across scene loads.

#include "engine/core/object.h"

namespace Velto {

class VeltoSdkLog : public engine::Component {
public:
    static VeltoSdkLog* INSTANCE();
    void awake() override;
};

}  // namespace Velto
