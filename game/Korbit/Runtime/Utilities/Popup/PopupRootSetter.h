#pragma once
// Marks the UI object under which popups are created.

#include <concepts>

#include "Korbit/Runtime/Utilities/Popup/Popup.h"

namespace framework {

template <bool SetsOnEnable>
struct PopupRootSetterOptions {};
template <>
struct PopupRootSetterOptions<true> {
    // Set the root again whenever enabled.
    bool _setupOnEnable = true;
};

// The Vantel build sets the root only at creation and has no option for it.
template <Build B>
class PopupRootSetter : public engine::Component, public PopupRootSetterOptions<std::same_as<B, KorbitBuild>> {
protected:
    void awake() override { PopupManager<B>::SetRoot(transform()); }
    void onEnable() override {
        if constexpr (std::same_as<B, KorbitBuild>)
            if (this->_setupOnEnable) PopupManager<B>::SetRoot(transform());
    }
};

}  // namespace framework

namespace Korbit {
using PopupRootSetter = framework::PopupRootSetter<framework::KorbitBuild>;
}
