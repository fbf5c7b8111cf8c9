#pragma once
// A panel that slides to its anchored y whenever it is enabled.

#include "engine/core/object.h"
#include "engine/tween/tweens.h"

class SelectPanel : public engine::Component {
public:
    // The anchored y the panel slides to.
    float endValue = 0;

protected:
    void onEnable() override;
    void onDisable() override { _tween.kill(); }

private:
    engine::Tween _tween;
};
