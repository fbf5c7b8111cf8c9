#pragma once
// One costume cell of the dress-up grid: the costume's preview, its price badge, the worn look, and
// a click that buys, unlocks, wears or takes off the costume.

#include "Vantel/Runtime/Utilities/UI/UIButtonBase.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/tween/tween.h"

namespace Game {

class Costume;
struct EventDressUpGridItem;

class DressUpGridItem : public Vantel::UIButtonBase {
public:
    static constexpr float s_costumeScale = 0.5f;
    static constexpr float PopInDuration = 0.3f;

    // Shows the costume's preview and badge; pops in after `delay` seconds unless it is negative.
    void Construct(Costume* costume, float delay);
    // Shows the worn look when the dress-up character wears the costume.
    void Refresh();
    Costume* costume() const { return _costume; }

    // Designer fields.
    engine::Handle<engine::Transform> _costumeRoot;
    engine::Handle<engine::GameObject> _objNormal;
    engine::Handle<engine::GameObject> _objSelected1;
    engine::Handle<engine::GameObject> _objSelected2;
    engine::Handle<engine::GameObject> _objAds;
    engine::Handle<engine::GameObject> _objCoin;
    // The popup shown after an unlock.
    engine::TemplateRef _unlockPopup;

protected:
    void OnCreated() override;
    void Button_OnClick() override;
    void onDestroy() override;

private:
    void StaticBus_DressUpGridItem(EventDressUpGridItem&) { Refresh(); }
    void PopIn(float delay);
    void Unlock();
    void Equip();
    void Unequip();

    Costume* _costume = nullptr;
    engine::Tween _tween;
};

}  // namespace Game
