/*
 * Assembles the cleaning level in code: cameras and backdrop, the mode services, the level
 * controller with its canvas helper, the grid system, a visiting character and the screen
 * controls. Helpers such as addPicker return a finished panel and fill the manager's picture
 * lists, so the manager holds what it has to show and hide. Clicks run the other way, from a
 * button through a handle to a call on the manager. The controller and the grids stay inactive
 * during the wiring and are switched on at the end.
 */
#include "scenes/cleaner_scene.h"

#include <memory>
#include <string>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/CleanerGameplay/CleanCanvasManager.h"
#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "_Scripts/CleanerGameplay/CleanerCamera.h"
#include "_Scripts/CleanerGameplay/IngamePreviewImage.h"
#include "_Scripts/CleanerGameplay/ProgressSlider.h"
#include "_Scripts/CleanerGameplay/RoomGridSystem.h"
#include "_Scripts/System/AudioController.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/UI/PopUp.h"
#include "_Scripts/UI/RectUp.h"
#include "engine/core/core.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"
#include "scenes/character_templates.h"
#include "scenes/cleaner_templates.h"
#include "scenes/cleaner_win.h"
#include "scenes/curtain_template.h"
#include "scenes/kit/kit.h"
#include "scenes/mode_scene.h"

namespace scenes {
namespace {

namespace palette = kit::palette;
using engine::Vec2;

// Options each picker offers; the last is the rewarded one.
constexpr int kPickerOptions = 3;

// A white image that lets touches through, so a picture laid over a button does not swallow the
// button's clicks.
engine::Image* picture(engine::Transform* parent, const std::string& name, Vec2 size, Vec2 at) {
    engine::Image* image = kit::image(kit::rect(parent, name, size, at), palette::white);
    image->setRaycastTarget(false);
    return image;
}

engine::Camera* addCamera() {
    auto* object = engine::GameObject::create("Main Camera");
    object->setTag("MainCamera");
    object->transform()->setPosition({0, 0, -10});
    auto* camera = object->addComponent<engine::Camera>();
    camera->setOrthographic(true);
    // Delivers pointer events to the 2D colliders of objects in the room; the canvas controls do
    // not depend on it.
    object->addComponent<engine::Physics2DRaycaster>();
    auto* view = object->addComponent<CleanerCamera>();
    view->cam = camera;
    // Wide enough for the whole room on a tall screen (9:16 opens at size 16).
    view->zoomOutMax = 20;
    // The backdrop the camera's pans and scrolls stay inside.
    auto* backdrop = engine::GameObject::create("Background");
    // At 100 pixels a unit the sprite below measures 40 by 44 units, so centred here it covers x
    // -20 to 20 and y -20 to 24. Changing its size or position moves the limits of the camera.
    backdrop->transform()->setPosition({0, 2, 0});
    auto* picture = backdrop->addComponent<engine::SpriteRenderer>();
    picture->setSprite(engine::Sprite::create(nullptr, engine::Rect{0, 0, 4000, 4400}));
    picture->setColor({0.93f, 0.89f, 0.82f, 1});
    picture->setSortingOrder(-100);
    view->backgroundRen = picture;
    return camera;
}

// The camera the finished room is photographed with; it renders only when asked.
engine::Camera* addCaptureCamera() {
    auto* object = engine::GameObject::create("CaptureCamera");
    // With the orthographic size of 6 set below, the picture reaches from y -2.5 to 9.5, which
    // takes in the floor and the walls above it.
    object->transform()->setPosition({0, 3.5f, -10});
    auto* camera = object->addComponent<engine::Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(6);
    camera->setEnabled(false);
    return camera;
}

ProgressSlider* addProgress(engine::RectTransform* screen) {
    engine::RectTransform* bar = kit::rect(screen, "Progress", {600, 50}, {0, 760});
    kit::image(bar, palette::dialog)->setRaycastTarget(false);
    engine::RectTransform* fill = kit::fill(kit::stretch(kit::fill(bar, "Fill Area"), {0, 0}, {1, 1}, {-12, -12}), "Fill");
    kit::image(fill, palette::accent)->setRaycastTarget(false);
    auto* slider = bar->gameObject()->addComponent<engine::Slider>();
    slider->setFillRect(fill);
    slider->setInteractable(false);
    slider->setValueWithoutNotify(0);
    auto* progress = bar->gameObject()->addComponent<ProgressSlider>();
    progress->slider = slider;
    // Index 0 is the unlit star and index 1 the lit one. The two sprites have no texture and
    // differ in size and name.
    progress->starState = {engine::Sprite::create(nullptr, engine::Rect{0, 0, 60, 60}),
                           engine::Sprite::create(nullptr, engine::Rect{0, 0, 64, 64})};
    progress->starState[0]->setName("star_unlit");
    progress->starState[1]->setName("star_lit");
    // The stars stand 120 apart and centred on the bar: x is -240, -120, 0, 120 and 240. They
    // start with the unlit sprite and are stored from left to right.
    for (int i = 0; i < 5; ++i) {
        engine::Image* star = picture(bar, "Star " + std::to_string(i), {60, 60}, {-240.0f + 120.0f * i, 0});
        star->setSprite(progress->starState[0]);
        kit::rect(star->transform(), "Effect", {0, 0});
        progress->stars.emplace_back(star);
    }
    bar->gameObject()->setActive(false);
    return progress;
}

// A picker: option buttons preview and choose; the last option is behind a rewarded ad.
engine::GameObject* addPicker(engine::RectTransform* screen, const char* name, CleanManager& manager,
                              std::vector<engine::Handle<engine::Image>>& reviews, bool paint) {
    engine::RectTransform* panel = kit::rect(screen, name, {0, 320});
    // Anchored to both lower corners with a width of 0, the panel is as wide as the screen, while
    // its height stays 320.
    panel->setAnchors({0, 0}, {1, 0});
    panel->setAnchoredPosition({0, 200});
    kit::image(panel, palette::panel);
    // The button callbacks keep a handle instead of the reference, so a click that comes after the
    // manager is destroyed does nothing.
    engine::Handle<CleanManager> held(&manager);
    for (int i = 0; i < kPickerOptions; ++i) {
        const bool rewarded = i == kPickerOptions - 1;
        // Three options give x -300, 0 and 300; the one at index 2 carries the "Ad" caption.
        engine::Button* option = kit::button(panel, "Option " + std::to_string(i), rewarded ? "Ad" : "", {-300.0f + 300.0f * i, 0},
                                             {{260, 260}, palette::white, palette::ink, kit::text::small});
        // Pictures are appended in option order, so entry i of the list belongs to option i. The
        // list must be empty on entry for this to hold.
        reviews.emplace_back(picture(option->transform(), "Review", {200, 200}, {0, 10}));
        // The index and both flags are captured by value, because the loop has long ended when a
        // click arrives.
        option->onClick.add(panel->gameObject(), [held, i, rewarded, paint] {
            if (!held) return;
            // The rewarded option goes to a separate call without an index, while the others pass
            // their own index straight to the manager.
            if (rewarded) {
                if (paint) held->RewardChoosePaint();
                else held->RewardChooseTile();
                return;
            }
            if (paint) held->ChoosePaint(i);
            else held->ChooseTile(i);
        });
    }
    panel->gameObject()->addComponent<RectUp>();
    panel->gameObject()->setActive(false);
    return panel->gameObject();
}

engine::GameObject* addRewardOffer(engine::RectTransform* screen, CleanManager& manager) {
    engine::RectTransform* panel = kit::panel(screen, {900, 600}, palette::dialog);
    panel->gameObject()->setName("RewardItem");
    engine::RectTransform* body = kit::rect(panel, "Body", {900, 600});
    // The order matters to whoever fills these pictures: index 0 is the plain item on the left,
    // index 1 the reward on the right, each above its own button.
    manager.rewardItemReview = {picture(body, "Plain", {250, 250}, {-220, 80}), picture(body, "Reward", {250, 250}, {220, 80})};
    engine::Handle<CleanManager> held(&manager);
    kit::button(body, "Take", "Take", {-220, -200}, kit::kDialogButton)->onClick.add(panel->gameObject(), [held] {
        if (held) held->NoAdsRewardItem();
    });
    kit::button(body, "Ads", "Watch ad", {220, -200}, kit::kDialogButton)->onClick.add(panel->gameObject(), [held] {
        if (held) held->AdsRewardItem();
    });
    panel->gameObject()->addComponent<RectUp>();
    panel->gameObject()->setActive(false);
    return panel->gameObject();
}

engine::GameObject* addGiftOffer(engine::RectTransform* screen, CleanManager& manager) {
    engine::RectTransform* shade = kit::fill(screen, "GiftBoxPopup");
    // The shade covers the whole screen and, unlike the decorative images, is left as a touch
    // target, so the controls behind it cannot be tapped while the offer is open.
    kit::image(shade, palette::shade);
    engine::RectTransform* body = kit::panel(shade, {800, 600}, palette::dialog);
    auto* popup = shade->gameObject()->addComponent<PopUp>();
    popup->sprite = picture(body, "Preview", {250, 250}, {0, 100});
    kit::label(kit::rect(body, "Message", {700, 80}, {0, -60}), "A gift for you!", kit::text::large, palette::paper);
    engine::Handle<CleanManager> held(&manager);
    kit::button(body, "Ads", "Watch ad", {-180, -200}, kit::kDialogButton)->onClick.add(shade->gameObject(), [held] {
        if (held) held->AdsGiftBox();
    });
    kit::button(body, "Close", "No, thanks", {180, -200}, kit::kDialogButton)->onClick.add(shade->gameObject(), [held] {
        if (held) held->CloseGiftboxPopUp();
    });
    shade->gameObject()->setActive(false);
    return shade->gameObject();
}

void addTargetPicture(engine::RectTransform* screen) {
    auto* preview = kit::rect(screen, "TargetPicture", {0, 0})->gameObject()->addComponent<IngamePreviewImage>();
    engine::RectTransform* mini = kit::rect(preview->transform(), "Mini", {200, 200}, {-420, 620});
    kit::image(mini, palette::white);
    // The thumbnail itself becomes the button. The picture laid over it ignores touches, so a tap
    // reaches the image on this object.
    kit::makeButton(*mini->gameObject());
    engine::RectTransform* big = kit::rect(preview->transform(), "Big", {900, 900}, {0, 100});
    kit::image(big, palette::dialog);
    preview->minisize = mini;
    preview->bigsize = big;
    // Small picture first, large one second, matching the mini and big rectangles above.
    preview->images = {picture(mini, "Picture", {180, 180}, {}), picture(big, "Picture", {800, 800}, {})};
    preview->close = kit::button(big, "Close", "X", {400, 400}, {{80, 80}, palette::accent, palette::ink, kit::text::body});
}

engine::GameObject* addHand(engine::RectTransform*) {
    auto* hand = engine::GameObject::create("TutorialHand");
    auto* skeleton = hand->addComponent<engine::SkeletonRenderer>();
    skeleton->startingAnimation = "Tap";
    skeleton->setSkeletonData(engine::SkeletonData::load("Skeletons/hand"));
    // The hand is a world object and not part of the canvas. Order 5000 draws it over the room's
    // own buttons and the smoke, which use 3000.
    skeleton->setSortingOrder(5000);
    hand->setActive(false);
    return hand;
}

engine::Button* hudButton(engine::RectTransform* screen, const char* name, const char* text, Vec2 at) {
    return kit::button(screen, name, text, at, kit::kDialogButton);
}

}  // namespace

void buildCleanerScene() {
    addCamera();
    DataManager* data = addModeSceneServices();
    // Looked up after the services are added; without an audio controller the smoke template is
    // not handed over and the scene is built all the same.
    if (AudioController* audio = AudioController::instance()) audio->smokeEff = engine::Template::find(kCleanerSmokeTemplate);
    addSceneCurtain(Zet::LoadingType::Cleaner);

    // The level controller starts before the grid system and the canvas readers: they read its room.
    auto* controllerObject = engine::GameObject::create("CleanManager");
    // While the object is inactive its components do not wake, so the fields filled in below, down
    // to the win screen, are in place before the manager runs. Activating it earlier would start
    // it half wired.
    controllerObject->setActive(false);
    auto* manager = controllerObject->addComponent<CleanManager>();
    auto* canvas = controllerObject->addComponent<CleanCanvasManager>();
    manager->canvas = canvas;
    manager->dataManager = data;
    manager->levelData = engine::Resources::loadAll<ModeLevelData>("Data/Levels");
    manager->roomParent = engine::GameObject::create("Room")->transform();
    manager->captureCamera = addCaptureCamera();

    auto* grids = engine::GameObject::create("RoomGridSystem");
    // Held back in the same way, so that it can be activated after the controller.
    grids->setActive(false);
    grids->addComponent<RoomGridSystem>();

    // The character templates must be registered before this scene is built, because the lookup
    // result is used at once.
    auto* visitor = engine::Template::find(std::string(kCharacterTemplate))->instantiate();
    visitor->setName("Visitor");
    visitor->transform()->setPosition({3.5f, 1.0f, 0});
    manager->character = visitor->getComponent<Game::Character>();

    engine::RectTransform* screen = kit::screen("Canvas");
    // The level controls share this one parent, which the manager gets as a single object to
    // switch. The win screen is given the canvas itself, so hiding the controls does not have to
    // hide it too.
    engine::RectTransform* hud = kit::fill(screen, "Level");
    manager->parent = hud->gameObject();
    ProgressSlider* progress = addProgress(hud);
    // The canvas helper and the progress component work on the same slider: a value set by one is
    // what the other sees.
    canvas->progress = progress->slider;
    manager->clearAll = hudButton(hud, "ClearAll", "Clear all", {-300, -820});
    // This button and the done button are known to both the manager and its canvas helper, so a
    // change to either object shows up in both.
    canvas->btn_clearAll = manager->clearAll;
    manager->btn_done = hudButton(hud, "Done", "Done", {0, -820});
    manager->btn_done->gameObject()->setActive(false);
    canvas->btn_done = manager->btn_done;
    manager->btn_paintDone = hudButton(hud, "PaintDone", "Done", {300, -820});
    manager->btn_paintDone->gameObject()->setActive(false);
    // The last argument decides which pair of manager calls the options make: true for paint,
    // false for tiles. It has to match the picture list passed beside it.
    manager->paintSelect = addPicker(hud, "PaintSelect", *manager, manager->paintReview, true);
    manager->tileSelect = addPicker(hud, "TileSelect", *manager, manager->tileReview, false);
    manager->popUpRewardItem = addRewardOffer(hud, *manager);
    manager->giftboxPopup = addGiftOffer(hud, *manager);
    addTargetPicture(hud);
    canvas->hand = addHand(hud);
    buildCleanerWin(screen, *manager, *canvas);

    controllerObject->setActive(true);
    grids->setActive(true);
}

}  // namespace scenes
