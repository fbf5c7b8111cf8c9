#pragma once
// Creates the progression keys a fresh installation lacks.

#include "engine/core/object.h"

class GameManager : public engine::Component {
public:
    // The manager created last, null once it is gone.
    static GameManager* instance();

protected:
    // Sets "Open Room", "Start Building" and "Dialogue" to 0 where they are absent.
    void awake() override;
};
