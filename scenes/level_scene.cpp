/*
 * Builds the level list in code: one function registers the button template, the other puts the
 * canvas, top bar, scroll grid and popup together. buildLevelScene looks that template up by name,
 * so registerLevelTemplates has to run before it, and the character UI template must be registered
 * by then too. The widgets are handed to LevelCanvas through its fields. No level button is made
 * here; the canvas receives the records, the template and the content transform instead.
 */
#include "scenes/level_scene.h"

#include <memory>
#include <string>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/Data/Enums.h"
#include "_Scripts/System/SceneLoading.h"
#include "_Scripts/UI/LevelCanvas.h"
#include "_Scripts/UI/LevelItem.h"
#include "engine/core/core.h"
#include "engine/i18n/localized_label.h"
#include "engine/resources/resources.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"
#include "scenes/character_templates.h"
#include "scenes/curtain_template.h"
#include "scenes/kit/kit.h"
#include "scenes/mode_scene.h"
#include "scenes/tutorial_hand.h"

namespace scenes {
namespace {

namespace palette = kit::palette;
using engine::Vec2;

// The template's root and the grid's cells share this size, so the picture, name and star offsets
// below still fit once the grid lays a button out.
constexpr Vec2 kButtonSize{300, 380};

// Makes a purely visual image: with raycasts off, a press on it goes through to the button or
// panel behind.
engine::Image* picture(engine::Transform* parent, const std::string& name, Vec2 size, Vec2 at, engine::Color colour) {
    engine::Image* image = kit::image(kit::rect(parent, name, size, at), colour);
    image->setRaycastTarget(false);
    return image;
}

// One level: its picture, room name and a row of stars.
void buildLevelButton(engine::GameObject& root) {
    auto* rect = root.addComponent<engine::RectTransform>();
    rect->setSizeDelta(kButtonSize);
    kit::image(rect, palette::panel);
    kit::makeButton(root);
    auto* item = root.addComponent<LevelItem>();
    item->reviewImage = picture(rect, "Review", {260, 260}, {0, 40}, palette::white);
    engine::Text* name = kit::label(kit::rect(rect, "RoomName", {280, 50}, {0, -120}), "", kit::text::small);
    item->nameRoom = name->gameObject()->addComponent<engine::LocalizedLabel>();
    // Made when the first button is built and shared by the later ones. Stars start on the empty
    // sprite; the full one is handed to LevelItem.
    static const auto emptyStar = engine::Sprite::create(nullptr, engine::Rect{0, 0, 40, 40});
    static const auto fullStar = engine::Sprite::create(nullptr, engine::Rect{0, 0, 44, 44});
    item->activeStar = fullStar;
    for (int i = 0; i < kLevelStars; ++i) {
        // With five stars the x offsets run -100, -50, 0, 50, 100, centred on the button with 6
        // units between the 44-wide images. Another star count needs another start offset to stay
        // centred.
        engine::Image* star = picture(rect, "Star" + std::to_string(i), {44, 44}, {-100.0f + 50.0f * i, -165}, palette::gold);
        star->setSprite(emptyStar);
        item->stars.push_back(star);
    }
}

void addPopup(engine::RectTransform* screen, LevelCanvas& list) {
    engine::RectTransform* dim = kit::fill(screen, "PopupBg");
    // Starts both transparent and inactive, so showing it takes activating the object as well as
    // raising the alpha.
    list.popup_Bg = kit::image(dim, {0, 0, 0, 0});
    dim->gameObject()->setActive(false);

    engine::RectTransform* panel = kit::panel(screen, {800, 900}, palette::dialog, {-100, 0});
    panel->gameObject()->setName("Popup");
    list.popup = panel;
    list.popUpImage = picture(panel, "Picture", {600, 600}, {0, 80}, palette::white);
    engine::Text* title = kit::label(kit::rect(panel, "Title", {700, 90}, {0, 400}), "", kit::text::title, palette::paper);
    title->gameObject()->addComponent<engine::LocalizedLabel>();
    list.levelName = title;
    // The handler keeps a handle rather than a bare pointer, so a press after the canvas is gone
    // does nothing.
    engine::Handle<LevelCanvas> held(&list);
    kit::button(panel, "Close", "X", {360, 410}, {{80, 80}, palette::accent, palette::ink, kit::text::body})
        ->onClick.add(panel->gameObject(), [held] {
            if (held) held->PopOut();
        });
    // The start button and the visitor are children of the screen, not of the panel, so moving or
    // hiding the panel does not carry them along.
    list.btn_Start = kit::button(screen, "Start", "Play", {-100, -380}, kit::kDialogButton);

    engine::GameObject* visitor = engine::Template::find(std::string(kCharacterUITemplate))->instantiate(screen);
    visitor->setName("Character");
    for (auto* graphic : visitor->getComponentsInChildren<engine::Graphic>(true)) graphic->setRaycastTarget(false);
    auto* rect = visitor->getComponent<engine::RectTransform>();
    rect->setAnchoredPosition({LevelCanvas::CharacterHiddenX, -150});
    list.character = visitor->getComponent<Game::Character>();
}

}  // namespace

void registerLevelTemplates() {
    engine::Template::add(std::make_shared<engine::Template>(kLevelButtonTemplate, buildLevelButton));
}

void buildLevelScene() {
    addModeSceneServices();
    addSceneCurtain(Zet::LoadingType::Level);

    engine::RectTransform* screen = kit::screen("Canvas");
    auto* list = screen->gameObject()->addComponent<LevelCanvas>();
    list->levelData = engine::Resources::loadAll<ModeLevelData>(kLevelRecords);
    list->btnPrefab = engine::Template::find(kLevelButtonTemplate);

    engine::RectTransform* top = kit::rect(screen, "TopBar", {0, 140});
    // Anchored along the whole top edge, so the width of 0 adds nothing to the parent's width.
    // With a centred pivot, -70 is half the height of 140 and puts the bar's upper edge at the top
    // of the screen.
    top->setAnchors({0, 1}, {1, 1});
    top->setAnchoredPosition({0, -70});
    kit::button(top, "Home", "Home", {-400, 0})->onClick.add(top->gameObject(), [] {
        if (Zet::SceneLoading* loading = Zet::SceneLoading::instance()) loading->StartLoading(static_cast<int>(Zet::LoadingType::Main));
    });
    engine::RectTransform* gems = kit::rect(top, "Gems", {220, 90}, {400, 0});
    kit::image(gems, palette::gold);
    list->gemText = kit::label(gems, "0", kit::text::large);

    engine::RectTransform* viewport = kit::rect(screen, "Levels", {1000, 1500}, {0, -60});
    auto* scroll = kit::scrollList(viewport, kit::Axis::Vertical);
    auto* grid = scroll->content()->gameObject()->addComponent<engine::GridLayoutGroup>();
    grid->setCellSize(kButtonSize);
    grid->setSpacing({30, 30});
    grid->setConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Three 300-wide cells and two gaps of 30 take 960 of the viewport's 1000, so a fourth column
    // would not fit.
    grid->setConstraintCount(3);
    list->content = scroll->content();

    addPopup(screen, *list);
    list->handTut.push_back(tutorialHand(screen, "HandTut")->gameObject());
}

}  // namespace scenes
