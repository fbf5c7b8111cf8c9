#pragma once
// Designer aid: shows a config's sample points in the editor, coloured from first to last; a
// running game draws nothing.

#include <memory>

#include "Korbit/Runtime/Mono/MonoCached.h"
#include "Korbit/Runtime/Utilities/Collect/CCollectConfig.h"

namespace Korbit {

class CCollectPreview : public MonoCached {
public:
    std::shared_ptr<const CCollectConfig> _config;
    engine::Color _colorStart{0, 1, 0, 1};
    engine::Color _colorEnd{1, 0, 0, 1};
};

}  // namespace Korbit
