#pragma once
// The dress-up scene's character: wears the current saved outfit, answers reset and shuffle, and
// saves the outfit when the scene saves.

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "engine/core/handle.h"

namespace Game {

class Character;
class CharacterSkin;
struct EventDressUpEdit;

class DressUpCharacter : public Vantel::MonoCached {
public:
    // The skin composer of the last started dress-up character; null before one has started or
    // once it is gone.
    static CharacterSkin* skin();

    // Designer field.
    engine::Handle<Character> _character;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void StaticBus_DressUpEdit(EventDressUpEdit& e);
    void Reset();
    void Shuffle();
    // The save step of DressUp.eventSave.
    void Save();
};

}  // namespace Game
