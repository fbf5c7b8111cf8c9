#pragma once
// A placeholder speech panel of a visiting character: it only logs the id it is given.

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}
namespace Game {
class Character;
}

class NpcDialogue : public engine::Component {
public:
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> dialogueText;
    engine::Handle<Game::Character> character;

    void Load(int id);
};
