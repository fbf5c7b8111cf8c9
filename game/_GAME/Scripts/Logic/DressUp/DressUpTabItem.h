#pragma once
// One tab of the dress-up strip: its type's icons, a wider selected look, and a click that selects
// the type and may show the tab preview popup or an interstitial.

#include "Vantel/Runtime/Utilities/UI/UIButtonBase.h"
#include "_GAME/Scripts/Logic/Costume/CostumeType.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/ui/layout.h"

namespace Game {

class DressUpTabItem : public Vantel::UIButtonBase {
public:
    static constexpr float SelectedWidth = 110;
    static constexpr float NormalWidth = 90;

    // Shows the type's icons and the selected look when it is the selected type.
    void Construct(CostumeType type);
    void Refresh();
    CostumeType costumeType() const { return _costumeType; }

    // Designer fields.
    engine::Handle<engine::GameObject> _objSelected;
    engine::Handle<engine::GameObject> _objNormal;
    engine::Handle<engine::GameObject> _objSeperator;
    // The tab preview popup.
    engine::TemplateRef _popup;
    CostumeType _costumeType = CostumeType::Shirt;
    engine::Handle<engine::LayoutElement> _layout;

protected:
    void OnCreated() override;
    void Button_OnClick() override;
};

}  // namespace Game
