#pragma once
// Marks the UI object under which popups are created.

#include <concepts>

#include "Korbit/Runtime/Utilities/Popup/Popup.h"

namespace framework {

template <Build B>
class PopupRootSetter : public engine::Component {
public:
    // Korbit only: set the root again whenever enabled.
    bool _setupOnEnable = true;

protected:
    void awake() override { PopupManager<B>::SetRoot(transform()); }
    void onEnable() override {
        if constexpr (std::same_as<B, KorbitBuild>)
            if (_setupOnEnable) PopupManager<B>::SetRoot(transform());
    }
};

}  // namespace framework

namespace Korbit {
using PopupRootSetter = framework::PopupRootSetter<framework::KorbitBuild>;
}
