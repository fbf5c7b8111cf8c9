/*
 * Spawns reward icons one by one and sends each to its end point. FlyAfterWin runs at start when
 * the progress key exists and works through startEffect, while Claim runs FlyGems for a single
 * effect from a given point. Both are routines that pause between icons, and both leave the
 * movement, the clean-up and the arrival sound to Fly.
 */
#include "_Scripts/UI/UIClaimEffect.h"

#include "_Scripts/System/AudioController.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/store/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"

namespace {

float spread(float range) { return engine::Random::range(-range, range); }

}  // namespace

void UIClaimEffect::start() {
    if (engine::Prefs::hasKey(ProgressKey)) startRoutine(FlyAfterWin());
}

engine::Routine UIClaimEffect::FlyAfterWin() {
    co_await engine::Wait::seconds(delayBeforeStart);
    // A puzzle win leaves -1: only its gems fly.
    const bool puzzleWin = engine::Prefs::getInt(ProgressKey) == -1;
    // The min keeps an empty list at 0 entries, so startEffect[0] is not read then.
    const std::size_t entries = puzzleWin ? std::min<std::size_t>(1, startEffect.size()) : startEffect.size();
    for (std::size_t e = 0; e < entries; ++e) {
        // A copy, because the routine pauses inside the loop and a reference would dangle if the
        // list were changed meanwhile.
        const Effect effect = startEffect[e];
        if (!effect.icon) continue;
        for (int i = 0; i < effect.numOfEffect; ++i) {
            engine::GameObject* icon = effect.icon->instantiate(transform());
            const engine::Vec2 at{spread(effect.randomSpawn), spread(effect.randomSpawn)};
            if (auto* rect = icon->getComponent<engine::RectTransform>())
                rect->setAnchoredPosition(at);
            else
                icon->transform()->setLocalPosition({at.x, at.y, 0});
            Fly(*icon, effect);
            co_await engine::Wait::seconds(effect.delayTimeSpawn);
        }
    }
    // Removed only after the last icon has been launched, so the next start does not play the
    // effect again.
    engine::Prefs::deleteKey(ProgressKey);
}

void UIClaimEffect::Claim(engine::Vec2 startPos) {
    engine::Log::info("a");
    startRoutine(FlyGems(startPos));
}

engine::Routine UIClaimEffect::FlyGems(engine::Vec2 from) {
    const Effect effect = gemClaimEffect;
    if (!effect.icon) co_return;
    for (int i = 0; i < effect.numOfEffect; ++i) {
        engine::GameObject* icon = effect.icon->instantiate(transform());
        // Placed in world coordinates, unlike the win icons, whose offsets are relative to this
        // object.
        icon->transform()->setPosition({from.x + spread(effect.randomSpawn), from.y + spread(effect.randomSpawn), 0});
        Fly(*icon, effect);
        co_await engine::Wait::seconds(effect.delayTimeSpawn);
    }
}

void UIClaimEffect::Fly(engine::GameObject& icon, const Effect& effect) {
    engine::Transform* end = effect.endPos.operator->();
    engine::Handle<engine::GameObject> flying(&icon);
    // The target is read at launch, so an icon does not follow an end point that moves later. It
    // arrives 0.15 + 0.75 = 0.9 s after it was made.
    engine::tweens::move(icon.transform(), end->position(), FlightTime)
        .setDelay(FlightDelay)
        .setEase(engine::Ease::InBack)
        .onComplete([flying] {
            // The icon may already be gone by now, hence the test; the sound plays either way.
            if (auto* done = flying.get()) engine::destroy(done);
            if (auto* audio = AudioController::instance()) audio->GameFX(3);
        });
}
