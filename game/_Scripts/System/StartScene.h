#pragma once
// Holds the boot screen object that a start button shows.

#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"

class StartScene : public engine::Component {
public:
    // Designer-set; nothing reads nextScene.
    std::string nextScene = "Game";
    engine::Handle<engine::GameObject> loading;

    // Shows the loading object (for a scene button).
    void Load();
};
