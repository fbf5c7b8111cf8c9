#pragma once
// The dress-up scene's reset and shuffle buttons: each click posts EventDressUpEdit.

#include "Vantel/Runtime/Utilities/UI/UIButtonBase.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpEditButtonType.h"

namespace Game {

class DressUpEditButton : public Vantel::UIButtonBase {
public:
    // Designer field.
    DressUpEditButtonType _type = DressUpEditButtonType::Reset;

protected:
    void Button_OnClick() override;
};

}  // namespace Game
