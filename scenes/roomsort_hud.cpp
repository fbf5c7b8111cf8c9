/*
 * Builds the puzzle scene's interface in code and hands each component the objects it works on.
 * buildRoomSortHud makes the sound and hint helpers, the bottom strip and the tutorial pieces, and
 * buildRoomSortPopup makes the level-complete popup with the win screen and prop reel inside or
 * over it. Both only create and wire: bars start at zero, several captions start empty and the
 * popups start hidden, and the components given these objects take over from there. Components
 * that must keep running sit on active parents, with only their visible child switched off.
 */
#include "scenes/roomsort_hud.h"

#include <string>

#include "Korbit/Game/UIButtonSfx.h"
#include "Korbit/Runtime/Utilities/AudioManager/AudioConfig.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Audio/GameAudio.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Haptics/Vibration.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Hint/GameHint.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Level/LevelManager.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Tutorial/Tutorial.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Tutorial/TutorialSwipe.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/LevelClean.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UIButtonHint.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UILevelStage.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/UI/UILevelText.h"
#include "_Game 1/Scripts/Logic/UI/VfxAutoPlay.h"
#include "_Scripts/UI/Lootbox.h"
#include "_Scripts/UI/ModePuzzleWin.h"
#include "_Scripts/UI/TutTextPopUp.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/palette.h"
#include "scenes/reward_reel_templates.h"

namespace scenes {
namespace {

namespace palette = kit::palette;
using ClickSound = Game::OnKorbit::UIButtonSfx;
using namespace Game::RoomSort;

// The name is looked up under "Audio/", so each name passed below must match a resource there.
std::shared_ptr<const Korbit::AudioConfig> Sound(const std::string& name) {
    return engine::Resources::load<Korbit::AudioConfig>("Audio/" + name);
}

}  // namespace

// `manager` is stored as it is in the hint and tutorial components, so it has to outlive them.
void buildRoomSortHud(engine::RectTransform* canvas, LevelManager* manager) {
    engine::GameObject* feedback = engine::GameObject::create("GameAudio");
    auto* audio = feedback->addComponent<GameAudio>();
    audio->_sfxLevelComplete = Sound("RoomSortLevelComplete");
    audio->_sfxStageComplete = Sound("RoomSortStageComplete");
    audio->_sfxRoomTakeUp = Sound("RoomSortTakeUp");
    audio->_sfxRoomDrop = Sound("RoomSortDrop");
    feedback->addComponent<Vibration>();
    feedback->addComponent<GameHint>()->_levelManager = manager;

    // The bottom strip: level label and stage bar, then hint and skip.
    engine::RectTransform* hud = kit::stretch(kit::rect(canvas, "Hud", {}), {0, 0}, {1, 0}, {0, 200});
    // A pivot on the lower edge at offset zero makes the strip stand on the bottom of the canvas
    // and grow upwards; a centred pivot would push half of it off the screen.
    hud->setPivot({0.5f, 0});
    hud->setAnchoredPosition({0, 0});
    kit::image(hud, palette::panel);

    engine::RectTransform* stage = kit::stretch(kit::rect(hud, "LevelStage", {}), {0.04f, 0.15f}, {0.5f, 0.45f});
    kit::image(stage, {0.85f, 0.8f, 0.82f, 1});
    engine::Image* fill = kit::image(kit::fill(stage, "Fill"), palette::accent);
    // The bar shows progress by fill amount, 0 to 1, and keeps its full width; the fill amount has
    // no effect on an image that is not of the Filled type.
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Horizontal);
    fill->setFillAmount(0);
    stage->gameObject()->addComponent<UILevelStage>()->_imageFill = fill;

    engine::RectTransform* levelRect = kit::stretch(kit::rect(hud, "LevelText", {}), {0.04f, 0.5f}, {0.5f, 0.95f});
    // Left empty here; UILevelText is given the label to write the level into.
    engine::Text* level = kit::label(levelRect, "", kit::text::large, palette::ink);
    levelRect->gameObject()->addComponent<UILevelText>()->_textLevel = level;

    engine::RectTransform* buttons = kit::stretch(kit::rect(hud, "Buttons", {}), {0.5f, 0}, {1, 1});
    // RoomSortAutoplay finds the hint button through this UIButtonHint component, not by the
    // object's name.
    kit::button<ClickSound>(buttons, "BtnHint", "Hint", {-120, 0})->gameObject()->addComponent<UIButtonHint>();
    kit::button<ClickSound>(buttons, "BtnSkip", "Skip", {120, 0})->gameObject()->addComponent<UIButtonSkipLevel>();

    // The first level's tutorial: the swiping hand and the text hint above the board.
    feedback->addComponent<Game::Tutorial>()->_levelManager = manager;
    engine::RectTransform* hand = kit::rect(canvas, "Hand", {110, 110});
    // The hand is drawn over the board, so it must not catch the drags it demonstrates.
    kit::image(hand, {1, 0.85f, 0.7f, 0.9f})->setRaycastTarget(false);
    hand->gameObject()->setActive(false);
    // The swipe component has an object of its own because the hand starts inactive, and a
    // component on an inactive object gets no updates.
    engine::GameObject* swipe = engine::GameObject::create("TutorialSwipe");
    swipe->addComponent<Game::TutorialSwipe>()->_transformHand = hand;
    // Anchored by fractions of the canvas, from 78 to 84 percent of its height, so the band keeps
    // its place at any screen size.
    engine::RectTransform* tutRect = kit::stretch(kit::rect(canvas, "TutText", {}), {0.1f, 0.78f}, {0.9f, 0.84f});
    engine::RectTransform* tutPanel = kit::fill(tutRect, "Panel");
    kit::image(tutPanel, palette::shade)->setRaycastTarget(false);
    kit::label(tutPanel, "Drag each room into its place", kit::text::body, palette::paper)->setRaycastTarget(false);
    // Only the inner panel is hidden; TutTextPopUp sits on the active parent and holds the panel
    // it is to show.
    tutPanel->gameObject()->setActive(false);
    tutRect->gameObject()->addComponent<TutTextPopUp>()->hintTextPopUp = tutPanel;
}

// The outer object stays active and carries LevelClean and the canvas group, while everything
// visible hangs under "Root", which is switched off at the end. RoomSortAutoplay searches for
// active popups only, so the outer object has to stay on.
void buildRoomSortPopup(engine::RectTransform* canvas) {
    engine::RectTransform* popupRect = kit::fill(canvas, "LevelClean");
    auto* group = popupRect->gameObject()->addComponent<engine::CanvasGroup>();
    group->setAlpha(0);
    auto* popup = popupRect->gameObject()->addComponent<LevelClean>();
    engine::RectTransform* root = kit::fill(popupRect, "Root");
    kit::image(root, palette::shade);
    engine::RectTransform* panel = kit::panel(root, {900, 1300}, palette::dialog);
    panel->gameObject()->setName("Popup");
    kit::label(kit::rect(panel, "Title", {800, 120}, {0, 540}), "Level complete!", kit::text::title, palette::paper);

    // Effects: played again at each showing.
    engine::GameObject* particles = engine::GameObject::create("Particles");
    particles->transform()->setParent(panel, false);
    auto* burst = particles->addComponent<engine::ParticleSystem>();
    // Neither starts by itself nor repeats: VfxAutoPlay holds the system, and the object stays off
    // until the popup, which receives it as _particleRoot, turns it on.
    burst->setPlayOnAwake(false);
    burst->setLoop(false);
    particles->addComponent<Game::VfxAutoPlay>()->_particle = burst;
    particles->setActive(false);

    // The win screen: reward, claims and the reel bar.
    engine::RectTransform* winRect = kit::rect(panel, "ModePuzzleWin", {860, 900}, {0, 20});
    auto* win = winRect->gameObject()->addComponent<ModePuzzleWin>();
    // The win screen's `level` field is given an object with nothing to draw, so no second level
    // label appears in the popup.
    engine::GameObject* unused = engine::GameObject::create("LevelHidden");
    unused->transform()->setParent(winRect, false);
    win->level = unused;
    engine::RectTransform* bar = kit::rect(winRect, "LootBar", {700, 60}, {0, 330});
    kit::image(bar, {0.3f, 0.3f, 0.4f, 1});
    engine::Image* barFill = kit::image(kit::fill(bar, "Fill"), palette::gold);
    barFill->setType(engine::Image::Type::Filled);
    barFill->setFillMethod(engine::Image::FillMethod::Horizontal);
    barFill->setFillAmount(0);
    win->lootBoxImg = barFill;
    win->lootBoxProgress = kit::label(kit::rect(winRect, "LootProgress", {300, 60}, {0, 260}), "0 %", kit::text::body, palette::paper);
    engine::Button* ads = kit::button<ClickSound>(winRect, "BtnClaimX3", "", {0, 40}, kit::ButtonStyle{{420, 150}, palette::gold, palette::ink, kit::text::large});
    // Taken before the badge is added. The badge carries a text too and becomes the first child,
    // so a later search could return "AD" in place of the gem amount.
    win->adsGem = ads->getComponentInChildren<engine::Text>();
    // Child 0 is the ad badge.
    engine::RectTransform* badge = kit::rect(ads->transform(), "AdBadge", {70, 70}, {-170, 40});
    // Moves the badge in front of the button's caption, which was created earlier and would
    // otherwise be child 0.
    badge->setSiblingIndex(0);
    kit::image(badge, palette::accent);
    kit::label(badge, "AD", kit::text::small, palette::paper);
    win->adsBtn = ads;
    engine::Button* plain = kit::button<ClickSound>(winRect, "BtnClaim", "", {0, -150});
    win->noAdsBtn = plain->gameObject();
    win->noAdsGem = plain->getComponentInChildren<engine::Text>();
    // The plain claim starts hidden and is left to the win screen to bring in; RoomSortAutoplay
    // presses it only once it is visible and almost at full scale.
    plain->gameObject()->setActive(false);
    engine::RectTransform* hint = kit::rect(winRect, "HintPopUp", {600, 200}, {0, -330});
    engine::RectTransform* hintPanel = kit::panel(hint, {600, 200}, palette::panel);
    win->hintPopUp = hintPanel;
    hint->gameObject()->setActive(false);
    engine::RectTransform* tutText = kit::panel(winRect, {600, 160}, palette::panel, {0, -330});
    tutText->gameObject()->setActive(false);
    win->hintTextPopUp = tutText;

    engine::Button* next = kit::button<ClickSound>(panel, "BtnNext", "Next", {150, -540});
    engine::Button* again = kit::button<ClickSound>(panel, "BtnTryagain", "Try again", {-150, -540});
    // LevelClean gets its parts by these fields and not by child names, so renaming an object here
    // is harmless but leaving out an assignment is not.
    popup->_root = root->gameObject();
    popup->_canvasGroup = group;
    popup->_popupRoot = panel;
    popup->_btnNext = next;
    popup->_btnTryagain = again;
    popup->_particleRoot = particles;
    // Hidden last, once everything under it is built and wired.
    root->gameObject()->setActive(false);

    // The prop reel over the win screen: while it shows it takes every press.
    win->lootbox = buildPropReel(canvas, PropReelForm::RoomSort)->gameObject();
}

}  // namespace scenes
