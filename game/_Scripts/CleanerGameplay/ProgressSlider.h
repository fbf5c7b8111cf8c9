#pragma once
// The cleaning level's progress bar with its five stars.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

class ProgressSlider : public engine::Component {
public:
    engine::Handle<engine::Slider> slider;
    std::vector<engine::Handle<engine::Image>> stars;
    // 0 unlit, 1 lit.
    std::vector<engine::SpritePtr> starState;
    engine::TemplateRef starEff;

    void SetUpProgress(float max);
    // Tweens the bar to the value, then lights star i for value / maximum >= (i + 1) / 5.
    void SliderValueChange(float value);
    void StarScaleUp(int index);
    void StarScaleDown(int index);
    // Whether star i shows the lit sprite.
    bool StarLit(int index) const;

protected:
    void onEnable() override;

private:
    engine::Image& Star(int index) const;
    const engine::SpritePtr& State(int index) const;
};
