#pragma once
// The loading curtain: a background that slides over the screen, an icon that pops in and fills,
// and the background's scroll position carried from one scene's curtain to the next.

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class LoadingUI : public engine::Component {
public:
    // Settings key of the background's texture position, "x/y".
    static constexpr std::string_view UVRectKey = "UVRect";

    // Designer-set: the background (a raw image, optionally with a Scroller, or a plain image), the
    // icon, and the icon's fill image carrying a FillUp.
    engine::Handle<engine::RectTransform> background;
    engine::Handle<engine::Image> iconBg;
    engine::Handle<engine::Image> iconFill;
    // The LoadingType of the current load.
    int type = 0;

    // Lowers the curtain for LoadingType id: asks for the collapsible banner, slides the background
    // in over 1.5 s and pops the icon in; once it has popped, the fill runs and the load follows.
    void StartLoading(int id);
    // Lifts the curtain: the background slides away from 0.25 s to 0.9 s, then the panel hides.
    void EndLoading();
    // Plays the loading sound and runs the icon's fill for the current type.
    void StartIconFill();
    void SaveUVRect();
    // Restores a stored background position and scrolls on from there; other text changes nothing.
    void LoadUVRect();

    // From StartLoading until the scene is replaced.
    bool isLowering() const { return _lowering; }

protected:
    void onDestroy() override { killTweens(); }

private:
    void killTweens();

    bool _lowering = false;
    engine::Tween _backgroundTween;
    engine::Tween _iconTween;
};
