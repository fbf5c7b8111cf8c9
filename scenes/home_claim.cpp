/*
 * Places a gem counter in the screen's top right corner and gives its rectangle to addClaimEffect.
 */
#include "scenes/home_claim.h"

#include <string>

#include "_Scripts/UI/UIClaimEffect.h"
#include "engine/store/prefs.h"
#include "engine/ui/rect_transform.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/palette.h"
#include "scenes/reward_reel_templates.h"

namespace scenes {

UIClaimEffect* addHomeClaimEffect(engine::RectTransform* screen) {
    engine::RectTransform* gems = kit::rect(screen, "GemBadge", {220, 90});
    gems->setAnchors({1, 1}, {1, 1});
    gems->setAnchoredPosition({-150, -200});
    kit::image(gems, kit::palette::gold)->setRaycastTarget(false);
    // Reads the saved count once, while building; nothing here updates the label afterwards.
    kit::label(gems, std::to_string(engine::Prefs::getInt("Gem")), kit::text::large)->setRaycastTarget(false);
    return addClaimEffect(screen, gems);
}

}  // namespace scenes
