/*
 * Wires the two scene buttons to their ways home: saving raises an event that other components
 * listen to, while exiting goes through a confirm popup first.
 */
#include "_GAME/Scripts/Logic/DressUp/DressUp.h"

#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "_GAME/Scripts/Factory/FactoryPrefab.h"
#include "_GAME/Scripts/Logic/Confirm/Confirm.h"
#include "engine/core/core.h"

namespace Game {

void DressUp::start() {
    if (_btnSave) _btnSave->onClick.add(this, [this] { OnSave(); });
    if (_btnExit) _btnExit->onClick.add(this, [this] { OnExit(); });
}

void DressUp::BackHome() { engine::Engine::current().scenes().loadScene(HomeScene); }

void DressUp::OnSave() {
    // Raised before the scene change so that DressUpCharacter::Save is called while its character
    // is still there.
    eventSave.raise();
    BackHome();
}

void DressUp::OnExit() {
    Vantel::Popup* popup = Vantel::PopupManager::Create(*FactoryPrefab::confirmPopup());
    Confirm* confirm = popup->getComponent<Confirm>();
    if (!confirm) throw engine::NullReferenceError("The confirm popup template has no Confirm");
    // The answer arrives later, so the handle guards against this component being gone by then.
    engine::Handle<DressUp> self(this);
    confirm->Construct(ExitMessage, [self](bool yes) {
        if (yes && self) self->BackHome();
    });
}

}  // namespace Game
