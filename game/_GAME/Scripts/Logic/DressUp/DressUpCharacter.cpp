/*
 * Drives the character being dressed: it loads the outfit at the album's current index, publishes
 * the character's skin for the grid cells, and changes the outfit on edit events. Edit buttons
 * reach it through EventDressUpEdit, and saving comes through the eventSave of the DressUp on the
 * same object. After a reset or shuffle it posts EventDressUpGridItem so that the cells update
 * their worn look.
 */
#include "_GAME/Scripts/Logic/DressUp/DressUpCharacter.h"

#include <vector>

#include "Vantel/Runtime/Extensions/ExtensionsList.h"
#include "Vantel/Runtime/Patterns/EventBus/StaticBus.h"
#include "_GAME/Scripts/Data/DataAlbum.h"
#include "_GAME/Scripts/Event/EventDressUpEdit.h"
#include "_GAME/Scripts/Event/EventDressUpGridItem.h"
#include "_GAME/Scripts/Factory/FactoryCostume.h"
#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "_GAME/Scripts/Logic/DressUp/DressUp.h"
#include "_GAME/Scripts/Logic/UI/UINotificationText.h"
#include "engine/core/core.h"

namespace Game {
namespace {

// Kept per engine run, not per component. Being a handle, it reads as null once the skin is
// destroyed, and no clearing in onDestroy is needed.
struct Statics {
    engine::Handle<CharacterSkin> skin;
};
Statics& statics() { return engine::Engine::current().perRun<Statics>(); }

// A uniform draw above one half.
bool CoinFlip() { return engine::Random::value() > 0.5f; }

// Wears the first owned costume of a shuffled copy of the type's list; none owned: nothing.
void EquipRandom(CharacterSkin& skin, CostumeType type) {
    // Shuffling and then taking the first unlocked entry gives a random owned costume without
    // building a filtered list. Null entries and locked costumes are passed over.
    std::vector<Costume*> costumes = FactoryCostume::GetCostumesByType(type);
    Vantel::ExtensionsList::Shuffle(costumes);
    for (Costume* costume : costumes) {
        if (costume && costume->data().isUnlocked()) {
            skin.Equip(costume, false);
            return;
        }
    }
}

}  // namespace

CharacterSkin* DressUpCharacter::skin() { return statics().skin.get(); }

void DressUpCharacter::awake() { Vantel::StaticBus<EventDressUpEdit>::Subscribe(this, &DressUpCharacter::StaticBus_DressUpEdit); }

// Both the character and a DressUp on the same game object are required. The skin is published
// only after Load has been called, and until then skin() does not answer this character's skin.
void DressUpCharacter::start() {
    if (!_character) throw engine::NullReferenceError("DressUpCharacter on " + name() + " has no character");
    _character->Load(DataAlbum::index());
    statics().skin = _character->skin();
    DressUp* dressUp = getComponent<DressUp>();
    if (!dressUp) throw engine::NullReferenceError("DressUpCharacter on " + name() + " has no DressUp beside it");
    dressUp->eventSave.add(this, &DressUpCharacter::Save);
}

void DressUpCharacter::onDestroy() {
    Vantel::StaticBus<EventDressUpEdit>::Unsubscribe(this, &DressUpCharacter::StaticBus_DressUpEdit);
}

void DressUpCharacter::StaticBus_DressUpEdit(EventDressUpEdit& e) {
    if (e.type == DressUpEditButtonType::Reset) Reset();
    else if (e.type == DressUpEditButtonType::Shuffle) Shuffle();
}

// Clears what is worn before equipping the set from GetCurrentCostume, so that edits made in this
// scene do not mix with it.
void DressUpCharacter::Reset() {
    CharacterSkin* worn = _character->skin();
    worn->Clear(false);
    worn->EquipSet(worn->GetCurrentCostume(), true);
    Vantel::StaticBus<EventDressUpGridItem>::Post();
}

// Clothes that exclude each other are drawn first, then the loop handles the remaining slots.
// Equip and Clear get false throughout, and UpdateCombinedSkin is called once at the end instead
// of once per costume.
void DressUpCharacter::Shuffle() {
    CharacterSkin& worn = *_character->skin();
    worn.Clear(false);

    // About half the draws give a dress alone, a quarter a shirt with pants and a quarter a shirt
    // with a skirt.
    CostumeType bottom = CostumeType::Dress;
    if (CoinFlip()) {
        EquipRandom(worn, CostumeType::Shirt);
        bottom = CoinFlip() ? CostumeType::Pants : CostumeType::Skirt;
    }
    EquipRandom(worn, bottom);
    // No outer layer in about half the draws, otherwise a jacket or a cloak with equal chance,
    // never both.
    if (CoinFlip()) EquipRandom(worn, CoinFlip() ? CostumeType::Jacket : CostumeType::Cloak);

    for (CostumeType type : CostumeTypeHelper::Types()) {
        switch (type) {
        case CostumeType::Shirt:
        case CostumeType::Pants:
        case CostumeType::Jacket:
        case CostumeType::Dress:
        case CostumeType::Skirt:
        case CostumeType::Cloak:
            // Already decided above. Drawing these again could put a shirt or pants together with
            // a dress.
            break;
        case CostumeType::Socks:
        case CostumeType::Necklace:
        case CostumeType::Hat:
        case CostumeType::Earrings:
        case CostumeType::Glasses:
        case CostumeType::Mask:
        case CostumeType::Bag:
        case CostumeType::Tail:
        case CostumeType::Wing:
            // Optional extras, each worn in about half the shuffles if one is owned.
            if (CoinFlip()) EquipRandom(worn, type);
            break;
        // What remains is drawn every time: shoes, eyes, eyebrows, both hair parts, mouth, nose,
        // face decor and body colour. A type newly added to Types() lands here too unless it gets
        // a case.
        default:
            EquipRandom(worn, type);
            break;
        }
    }
    worn.UpdateCombinedSkin();
    Vantel::StaticBus<EventDressUpGridItem>::Post();
}

void DressUpCharacter::Save() {
    _character->Save();
    UINotificationText::Push("Character saved");
}

}  // namespace Game
