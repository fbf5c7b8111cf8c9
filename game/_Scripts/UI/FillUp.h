#pragma once
// The curtain icon's fill: runs to full, then has the scene's event hub load the mode's scene.

#include "engine/core/object.h"
#include "engine/tween/tweens.h"

class FillUp : public engine::Component {
public:
    // Fills this image to 1 over 0.75 to 1.5 s after 0.15 to 0.5 s (drawn at random), then calls
    // the hub's loader of LoadingType `type`; other types load nothing. A scene without a hub logs
    // an error then.
    void FillUpICon(int type);

protected:
    void onDestroy() override { _fill.kill(); }

private:
    void Filled(int type);

    engine::Tween _fill;
};
