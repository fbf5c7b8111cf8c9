#pragma once
// The dress-up scene's save and exit buttons: save the outfit and go home, or ask before leaving
// without saving.

#include <string_view>

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace Game {

class DressUp : public Vantel::MonoCached {
public:
    static constexpr std::string_view HomeScene = "MainScene";
    static constexpr const char* ExitMessage = "Character is not saved\nDo you want to return home page?";

    // Loads the home scene.
    void BackHome();

    // Designer fields.
    engine::Handle<engine::Button> _btnSave;
    engine::Handle<engine::Button> _btnExit;
    // Raised by the save button before the home scene loads.
    engine::Event<> eventSave;

protected:
    void start() override;

private:
    void OnSave();
    void OnExit();
};

}  // namespace Game
