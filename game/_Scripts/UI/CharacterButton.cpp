/*
 * Dresses the character in each slot from the saved album when the panel starts, then plays the
 * open and close states on request. Slots are mandatory and a broken one throws, while the add
 * button is optional.
 */
#include "_Scripts/UI/CharacterButton.h"

#include <string>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"

void CharacterButton::start() {
    animator = getComponent<engine::Animator>();
    // Album slot 0 is the player, so the visitors' outfits start at slot 1.
    for (std::size_t i = 0; i < charBtn.size(); ++i) {
        engine::Button* button = charBtn[i].get();
        // A throw here stops start midway: earlier slots are already dressed, and btnAdd has no
        // listener yet.
        if (!button) throw engine::NullReferenceError("CharacterButton on " + name() + ": slot " + std::to_string(i) + " is missing");
        engine::Transform* slot = button->transform();
        Game::Character* character = slot->childCount() > 0 ? slot->getChild(0)->getComponent<Game::Character>() : nullptr;
        if (!character)
            throw engine::NullReferenceError("CharacterButton on " + name() + ": slot " + std::to_string(i) + " has no character");
        // Button 0 loads album slot 1, button 1 loads slot 2.
        character->Load(static_cast<int>(i) + 1);
    }
    if (btnAdd) btnAdd->onClick.add(this, &CharacterButton::AddCharacter);
}

void CharacterButton::Open() { requireAnimator()->crossFade("Open", 0); }

void CharacterButton::Close() { requireAnimator()->crossFade("Close", 0); }

engine::Animator* CharacterButton::requireAnimator() {
    // Looked up again if needed, so Open and Close also work before start has run.
    if (!animator) animator = getComponent<engine::Animator>();
    if (!animator) throw engine::NullReferenceError("CharacterButton on " + name() + " has no animator");
    return animator.get();
}
