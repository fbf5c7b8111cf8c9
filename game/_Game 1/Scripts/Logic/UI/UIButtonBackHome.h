#pragma once
// The overlay's home button: posts EventHomeReturn.

#include "Korbit/Runtime/Utilities/UI/UIButtonBase.h"

namespace Game {

class UIButtonBackHome : public Korbit::UIButtonBase {
protected:
    void Button_OnClick() override;
};

}  // namespace Game
