/*
 * Animates an image's fill to full and uses the tween's end as the trigger for a scene load.
 * FillUpICon starts the tween and passes its type through the completion callback to Filled, which
 * maps it to one loader on the event hub. The tween is kept in _fill, so a new call or the
 * object's destruction can kill it.
 */
#include "_Scripts/UI/FillUp.h"

#include <fmt/format.h>

#include "_Scripts/Data/Enums.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

void FillUp::FillUpICon(int type) {
    auto* image = getComponent<engine::Image>();
    if (!image) {
        engine::Log::error(fmt::format("FillUp on {} has no image to fill", gameObject()->name()));
        return;
    }
    const float duration = engine::Random::range(0.75f, 1.5f);
    const float delay = engine::Random::range(0.15f, 0.5f);
    engine::Handle<FillUp> self(this);
    _fill.kill();
    _fill = engine::tweens::fillAmount(image, 1.0f, duration).setDelay(delay).onComplete([self, type] {
        if (self) self->Filled(type);
    });
}

void FillUp::Filled(int type) {
    using Zet::LoadingType;
    // The range check comes before type is used as an index into the names and cast to the enum.
    if (type < 0 || type >= static_cast<int>(Zet::EnumNames<LoadingType>::names.size())) return;
    EventManager* hub = EventManager::instance();
    if (!hub) {
        engine::Log::error(fmt::format("FillUp: no event hub in this scene, so \"{}\" cannot be loaded",
                                       Zet::EnumNames<LoadingType>::names[static_cast<std::size_t>(type)]));
        return;
    }
    switch (static_cast<LoadingType>(type)) {
        case LoadingType::Main: hub->LoadingMain(); break;
        case LoadingType::Decor: hub->LoadingDecor(); break;
        case LoadingType::Cleaner: hub->LoadingCleaner(); break;
        case LoadingType::Level: hub->LoadingLevel(); break;
        case LoadingType::Dress: hub->LoadingDress(); break;
        case LoadingType::Puzzle: hub->LoadingPuzzle(); break;
    }
}
