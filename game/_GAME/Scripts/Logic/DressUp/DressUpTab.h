#pragma once
// The dress-up scene's strip of type tabs over a recycling list, and the run's selected type.

#include <vector>

#include "Vantel/Runtime/Data/LValue.h"
#include "_GAME/Scripts/Logic/Costume/CostumeType.h"
#include "_GAME/Scripts/Logic/ScrollRectLoop/ScrollRectLoopPrefab.h"

namespace Game {

class DressUpTab : public ScrollRectLoopPrefab {
public:
    // Seconds the strip takes to glide to the selected tab.
    static constexpr float ScrollDuration = 0.3f;

    // The selected type for the run: Shirt at first use, Body_Color whenever a strip is enabled.
    static Vantel::LValue<CostumeType>& costumeType();

    // The types that have no tab, in type order, each reported to the log; changes nothing.
    std::vector<CostumeType> CheckMissingTab() const;

    // Designer field: the tabs' types in strip order.
    std::vector<CostumeType> _costumeTypes;

    void ProvideData(engine::Transform* target, int index) override;

protected:
    int _count() const override { return static_cast<int>(_costumeTypes.size()); }
    void OnCreated() override;
    void OnStarted() override;
    void onEnable() override;

private:
    void ScrollToSelected();
};

}  // namespace Game
