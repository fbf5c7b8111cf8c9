/*
 * Builds the end screen from kit widgets and stores the parts the two managers need in their
 * public fields. The win panel goes under the screen canvas first, and the three reels follow
 * under the same screen rather than inside the panel. No results are filled in here: the stars
 * start unlit, the plain reward reads 0 and the ad claim's caption starts empty.
 */
#include "scenes/cleaner_win.h"

#include <memory>
#include <string>
#include <vector>

#include "_Scripts/CleanerGameplay/CleanCanvasManager.h"
#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "_Scripts/UI/Btn_EarnCash.h"
#include "_Scripts/UI/Lootbox.h"
#include "_Scripts/UI/LootboxDress.h"
#include "_Scripts/UI/VirtualText.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/palette.h"
#include "scenes/reward_reel_templates.h"

namespace scenes {
namespace {

namespace palette = kit::palette;

// A small solid sprite: the star pictures are flat colours.
engine::SpritePtr solid(const std::string& name, engine::Color colour) {
    auto texture = std::make_shared<engine::Texture>(name, 4, 4);
    // Sixteen pixels of four bytes make 64 bytes. The cast truncates without clamping, so channels
    // must lie in 0..1: 0.45 gives 114.75 and is stored as 114.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16; ++i)
        for (float c : {colour.r, colour.g, colour.b, colour.a}) rgba.push_back(static_cast<std::uint8_t>(c * 255));
    texture->setPixels(std::move(rgba));
    return engine::Sprite::create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
}

}  // namespace

void buildCleanerWin(engine::RectTransform* screen, CleanManager& manager, CleanCanvasManager& canvas) {
    engine::RectTransform* win = kit::fill(screen, "WinCanvas");
    kit::image(win, palette::shade);
    manager.winCanvas = win->gameObject();
    engine::RectTransform* panel = kit::panel(win, {900, 1500}, palette::dialog);
    kit::label(kit::rect(panel, "Title", {800, 120}, {0, 660}), "Room finished!", kit::text::title, palette::paper);

    // The finished room as the capture camera saw it.
    engine::RectTransform* frame = kit::rect(panel, "Picture", {640, 640}, {0, 270});
    kit::image(frame, palette::paper)->setRaycastTarget(false);
    engine::Image* picture = kit::image(kit::rect(frame, "Shot", {600, 600}), palette::white);
    picture->setRaycastTarget(false);
    manager.preview = picture;
    // The manager holds the inner picture while the canvas holds its frame, so switching the frame
    // off hides the shot too.
    canvas.img = frame->gameObject();

    canvas.starSprite = {solid("StarUnlit", {0.45f, 0.45f, 0.5f, 1}), solid("StarLit", {1, 0.8f, 0.2f, 1})};
    engine::RectTransform* row = kit::rect(panel, "Stars", {700, 120}, {0, -120});
    for (int i = 0; i < 5; ++i) {
        // Centres run -280, -140, 0, 140, 280, so stars 110 wide keep gaps of 30 and end at 335,
        // inside the row's half width of 350.
        engine::Image* starImage = kit::image(kit::rect(row, "Star" + std::to_string(i), {110, 110}, {-280.0f + 140.0f * i, 0}), palette::white);
        starImage->setSprite(canvas.starSprite[0]);
        starImage->setRaycastTarget(false);
        // Appended, not assigned: building twice for one canvas would leave ten entries.
        canvas.stars.push_back(starImage);
    }

    // The reward: the drawn gems, and three times as many after an ad.
    engine::RectTransform* bar = kit::rect(panel, "RewardBar", {700, 110}, {0, -260});
    kit::image(bar, palette::gold)->setRaycastTarget(false);
    engine::Text* plain = kit::label(bar, "0", kit::text::large, palette::ink);
    auto* earn = bar->gameObject()->addComponent<Btn_EarnCash>();
    earn->gemtxt = plain;
    canvas.rewardBar = bar->gameObject();

    engine::Button* ads = kit::button(panel, "ClaimX3", "", {0, -420}, kit::kDialogButton);
    auto* tripled = ads->gameObject()->addComponent<VirtualText>();
    // Looked up before the badge below adds another Text under the button, so the search can only
    // meet the button's own caption.
    tripled->text = ads->getComponentInChildren<engine::Text>();
    tripled->multiple = 3;
    tripled->delay = 0.5f;
    kit::label(kit::rect(ads->transform(), "AdBadge", {80, 60}, {-230, 40}), "AD", kit::text::small, palette::paper);
    canvas.reward_Ads = ads;
    engine::Button* once = kit::button(panel, "Claim", "Claim", {0, -580}, kit::kDialogButton);
    canvas.reward_noAds = once;

    engine::RectTransform* visitor = kit::rect(panel, "Character", {160, 160}, {330, -120});
    kit::image(visitor, palette::accent)->setRaycastTarget(false);
    canvas.character = visitor->gameObject();
    // Hides the win tree only; the reels are built under the screen, outside it.
    win->gameObject()->setActive(false);

    // The reels lie over the win screen and take its presses while they show.
    canvas.noAdsLootbox = buildPropReel(screen, PropReelForm::Free)->gameObject();
    canvas.dressLootbox = buildDressReel(screen)->gameObject();
    canvas.adsLootbox = buildPropReel(screen, PropReelForm::Ad)->gameObject();
}

}  // namespace scenes
