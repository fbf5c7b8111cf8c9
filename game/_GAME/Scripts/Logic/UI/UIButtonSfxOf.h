#pragma once
// The button click sound on either framework build: a pointer pressing the object plays the
// button's own sound when it has one, else the build's FactoryAudio click, through the build's
// audio manager (a missing sound plays nothing). Each build's twin names its own-sound field.

#include <memory>

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "Korbit/Runtime/Mono/MonoCached.h"
#include "Korbit/Runtime/Utilities/AudioManager/AudioConfig.h"
#include "Korbit/Runtime/Utilities/AudioManager/AudioManager.h"
#include "engine/input/pointer.h"

namespace Game {

template <framework::Build B, class Sounds>
class UIButtonSfxOf : public framework::MonoCached<B>, public engine::PointerDownHandler {
public:
    void onPointerDown(engine::PointerEventData&) override {
        const auto& own = ownSound();
        framework::AudioManager<B>::Play(own ? own : Sounds::uiButtonClick(), false);
    }

protected:
    // The twin's optional sound field.
    virtual const std::shared_ptr<const framework::AudioConfig<B>>& ownSound() const = 0;
};

}  // namespace Game
