#pragma once
// Buttons that change scene through the curtain: load a build index, or reload the active scene.

#include "Korbit/Runtime/Utilities/UI/UIButtonBase.h"

namespace Korbit {

class UIButtonLoadScene : public UIButtonBase {
public:
    // Build index of the scene to load.
    int _sceneIndex = 0;

protected:
    void Button_OnClick() override;
};

class UIButtonReloadScene : public UIButtonBase {
protected:
    void Button_OnClick() override;
};

}  // namespace Korbit
