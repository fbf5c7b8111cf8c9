/*
 * Moves a slider to the level's progress and lights stars at each fifth of its maximum.
 * SetUpProgress has to run before SliderValueChange, which reads the maximum to place the star
 * thresholds. Stars are lit only when the slide ends. There is no separate lit flag: a star's
 * current sprite, compared with starState, is its state.
 */
#include "_Scripts/CleanerGameplay/ProgressSlider.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "_Scripts/System/AudioController.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

void ProgressSlider::onEnable() {
    // Each enable starts again from zero, so showing the bar replays the pop to 1.45.
    transform()->setLocalScale({0, 0, 0});
    engine::tweens::scale(transform(), 1.45f, 0.5f).setEase(engine::Ease::OutBack);
}

void ProgressSlider::SetUpProgress(float max) {
    if (!slider) throw engine::NullReferenceError("The progress bar has no slider");
    slider->setMaxValue(max);
}

engine::Image& ProgressSlider::Star(int index) const {
    if (index < 0 || index >= static_cast<int>(stars.size()) || !stars[static_cast<std::size_t>(index)])
        throw std::out_of_range(fmt::format("The progress bar has no star {}", index));
    return *stars[static_cast<std::size_t>(index)];
}

const engine::SpritePtr& ProgressSlider::State(int index) const {
    if (index < 0 || index >= static_cast<int>(starState.size()))
        throw std::out_of_range(fmt::format("The progress bar has no star sprite {}", index));
    return starState[static_cast<std::size_t>(index)];
}

bool ProgressSlider::StarLit(int index) const { return Star(index).sprite() == State(1); }

void ProgressSlider::SliderValueChange(float value) {
    if (!slider) throw engine::NullReferenceError("The progress bar has no slider");
    engine::Slider* bar = slider.get();
    // Read as the slide starts, so a maximum changed during the 0.15 s does not shift the
    // thresholds of this call.
    const float max = bar->maxValue();
    engine::Handle<ProgressSlider> self(this);
    engine::tweens::to<float>([bar] { return bar->value(); }, [bar](float v) { bar->setValue(v); }, value, 0.15f)
        .setTarget(bar)
        .onComplete([self, value, max] {
            if (!self || max <= 0) return;
            // Fifths in integers, so 3 of 5 lights the third star (0.6 >= 3 x 0.2 fails in floats).
            const long v = std::lround(value);
            const long m = std::lround(max);
            // The stars are tested from the first up, so a big jump lights several at once. For 7
            // of 12, 5 x 7 = 35 reaches 12 and 24 but not 36, so two stars light.
            for (int i = 0; i < static_cast<int>(self->stars.size()); ++i)
                if (5 * v >= (i + 1) * m) self->StarScaleUp(i);
        });
}

void ProgressSlider::StarScaleUp(int index) {
    engine::Image& image = Star(index);
    // A lit star returns here, which lets SliderValueChange ask for every reached star on each
    // change without replaying the effect and sound.
    if (image.sprite() == State(1)) return;
    engine::Transform* star = image.transform();
    if (starEff && star->childCount() > 0) starEff->instantiate(star->getChild(0));
    if (AudioController* audio = AudioController::instance()) audio->GameFX(3);
    // The resting scale is taken before the growth so the star can return to it, for example 1 to
    // 1.35 and back to 1. The sprite changes at the peak, so StarLit stays false for the first
    // 0.25 s.
    const engine::Vec3 scale = star->localScale();
    engine::Handle<ProgressSlider> self(this);
    engine::Handle<engine::Image> held(&image);
    engine::tweens::scale(star, scale * 1.35f, 0.25f).onComplete([self, held, star, scale] {
        if (!self || !held) return;
        held->setSprite(self->State(1));
        engine::tweens::scale(star, scale, 0.15f).setEase(engine::Ease::InBack);
    });
}

// Unlighting is immediate, with no tween or effect, and makes the star eligible for StarScaleUp
// again.
void ProgressSlider::StarScaleDown(int index) {
    engine::Image& image = Star(index);
    if (image.sprite() != State(0)) image.setSprite(State(0));
}
