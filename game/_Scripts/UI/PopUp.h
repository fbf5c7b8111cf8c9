#pragma once
// A pop-in panel: its backdrop (child 0) fades in and the panel (child 1) grows when enabled.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"

namespace engine {
class Image;
}

class PopUp : public engine::Component {
public:
    float endValue = 0;
    // The preview image SetPreview fills.
    engine::Handle<engine::Image> sprite;
    // The anchored y when last enabled.
    float startPos = 0;

    // Shrinks the panel and fades the backdrop, then hides the pop-up.
    void MoveOut();
    // Shows the sprite in the preview image at native size, fitted into 250 px.
    void SetPreview(engine::SpritePtr preview);
    // Hides at once.
    void Disable();
    // Scales the image's size down so its longer side is 250 px when either side is longer.
    void ResizeSpriteToFit(engine::Image* image);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void killTweens();

    engine::Tween _backdropTween;
    engine::Tween _panelTween;
};
