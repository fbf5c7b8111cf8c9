#pragma once
// A panel whose children pop in one after another when it is enabled.

#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tweens.h"

class RectUp : public engine::Component {
public:
    float endValue = 0;
    // The anchored y when last enabled.
    float startPos = 0;

    // Shrinks the children one after another and hides the panel 0.5 s after the call.
    void MoveOut();
    // Hides at once.
    void Disable();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void killTweens();

    std::vector<engine::Tween> _childTweens;
    engine::Tween _hideCall;
};
