#pragma once
// The costume preview templates of the sample catalogue and the built-in costume price table.

#include <string_view>

namespace engine {
class GameObject;
}

namespace Game {
class RemoteCSVCostumeConfig;
}

namespace scenes {

// Template name of a costume's preview object: "Costume/<skin>".
std::string costumeTemplateName(std::string_view skin);

// Registers one preview template per sample costume: a UI object with its `Costume`, the
// character skeleton showing the costume's skin, and for body colours an image of the colour.
void registerCostumeTemplates();

// Adds the price table with the built-in sample prices to a scene object.
Game::RemoteCSVCostumeConfig* addCostumePriceTable(engine::GameObject& object);

}  // namespace scenes
