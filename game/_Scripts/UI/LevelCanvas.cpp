/*
 * Builds the level selection: one button per level, ordered by a remote setting, with won levels
 * first and later unwon ones locked. start() sorts the levels, loads the screenshots of won ones,
 * creates the buttons and lets InitLevelButton fill, order and lock them. A button click goes to
 * ShowPopup, which remembers the level in currentLevel; StartLevel stores that id, closes the
 * popup through PopOut and starts the scene load. The popup's opening and closing share the same
 * tween fields, so each kills the other's before starting its own.
 */
#include "_Scripts/UI/LevelCanvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "VeltoSdk/VeltoSdk/RemoteConfig.h"
#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterAnimation.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/Data/Enums.h"
#include "_Scripts/System/SceneLoading.h"
#include "_Scripts/UI/LevelItem.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/i18n/localized_label.h"
#include "engine/render/png.h"
#include "engine/store/file.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

using engine::Prefs;

namespace {

// Accepts null, so a tween callback can pass the result of a handle whose character is gone.
Game::CharacterAnimation* animationOf(Game::Character* character) {
    return character ? character->animationComp() : nullptr;
}

}  // namespace

// The whole text must be the number: "12" gives 12, while "12a" and an empty text give none.
std::optional<int> LevelCanvas::ParseId(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// Without a configured order levelData keeps the order it has.
void LevelCanvas::SortLevelById(const std::optional<std::string>& text) {
    if (text) SortLevelsById(levelData, *text);
}

// Returns one sprite per readable picture whose file name, without its extension, is a wanted
// level id. The sprite carries that name, and InitLevelButton uses it to match picture and level.
std::vector<engine::SpritePtr> LevelCanvas::LoadSpritesFromPersistentDataPath(const std::set<int>& wanted) {
    std::vector<engine::SpritePtr> sprites;
    const std::filesystem::path folder = engine::Application::persistentDataPath() / ScreenshotFolder;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::Log::warning("Directory does not exist: " + (folder.string() + "/"));
        return sprites;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    // Directory order is not fixed, so sorting makes the result repeatable. It matters when two
    // names give the same id: "07.png" sorts before "7.png", and InitLevelButton keeps the last
    // match, "7.png".
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        // Only the pictures of won levels are used; the others are not even decoded.
        const std::optional<int> id = ParseId(name);
        if (!id || !wanted.contains(*id)) continue;
        // This text is logged when there were no bytes to decode; otherwise the decoder is given
        // it to report its own error.
        std::string error = "the file could not be read";
        const std::optional<std::string> bytes = engine::store::readAll(file);
        engine::TexturePtr texture = bytes ? engine::png::decodeNew(*bytes, name, &error) : nullptr;
        if (!texture) {
            engine::Log::warning("Could not load file " + file.string() + ": " + error);
            continue;
        }
        auto sprite = engine::Sprite::create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                                             {0.5f, 0.5f});
        sprite->setName(name);
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

std::map<int, int> LevelCanvas::WonLevels() { return engine::SaveStore::load("ModeLevelData", std::map<int, int>{}); }

void LevelCanvas::start() {
    // Sorting must come before the buttons are made, because from here on button i belongs to
    // levelData[i].
    SortLevelById(Velto::RemoteConfig::CONFIG()->levelSorter);
    if (gemText) gemText->setText(std::to_string(Prefs::getInt("Gem")));

    std::set<int> won;
    for (const auto& [id, stars] : WonLevels()) won.insert(id);
    // Loaded before InitLevelButton runs, which takes the won levels' pictures from imgComplete.
    imgComplete = LoadSpritesFromPersistentDataPath(won);

    levelBtns.clear();
    if (btnPrefab)
        for (std::size_t i = 0; i < levelData.size(); ++i) {
            engine::GameObject* copy = btnPrefab->instantiate(content ? content.get() : transform());
            // A copy without a button still takes its place in the list, which keeps the indexes
            // in step with levelData.
            levelBtns.push_back(copy->getComponent<engine::Button>());
        }
    // The click callbacks run later, when the canvas or the item may be gone, so they hold handles
    // and test them.
    engine::Handle<LevelCanvas> self(this);
    for (std::size_t i = 0; i < levelBtns.size(); ++i) {
        engine::Button* button = levelBtns[i].get();
        LevelItem* item = button ? button->getComponent<LevelItem>() : nullptr;
        if (!item) continue;
        item->levelData = levelData[i];
        if (item->nameRoom && levelData[i]) item->nameRoom->setTerm(levelData[i]->roomName);
        engine::Handle<LevelItem> held(item);
        // The popup takes the picture the button shows when it is touched.
        button->onClick.add(button->gameObject(), [self, held] {
            if (!self || !held) return;
            self->ShowPopup(held.get(), held->reviewImage ? held->reviewImage->sprite() : nullptr);
        });
    }

    if (btn_Start) {
        btn_Start->transform()->setLocalScale({0, 0, 0});
        btn_Start->onClick.add(this, &LevelCanvas::StartLevel);
    }
    if (popup) popup->setLocalScale({0, 0, 0});

    // Read before InitLevelButton, which decides the locks from it.
    openLevel = Prefs::getInt("OpenLevel");
    InitLevelButton();

    if (Prefs::getInt("TutorialLevel") == 1) {
        for (const auto& hand : handTut)
            if (hand) hand->setActive(true);
        // The first hand moves onto the button of the first level in sorted order; levelBtns keeps
        // that order even after InitLevelButton has rearranged the siblings.
        if (!handTut.empty() && handTut.front() && !levelBtns.empty() && levelBtns.front()) {
            engine::Transform* hand = handTut.front()->transform();
            hand->setParent(levelBtns.front()->transform(), false);
            hand->setLocalPosition({0, 0, 0});
        }
    }
}

void LevelCanvas::onDestroy() {
    KillPopupTweens();
    walk_.kill();
}

// Sorts the items into won and unwon lists, giving each its picture and stars, then places the two
// lists one after the other. The loop stops at the shorter of levelData and levelBtns.
void LevelCanvas::InitLevelButton() {
    const std::map<int, int> won = WonLevels();
    levelDone.clear();
    levels.clear();
    for (std::size_t i = 0; i < levelData.size() && i < levelBtns.size(); ++i) {
        LevelItem* item = levelBtns[i] ? levelBtns[i]->getComponent<LevelItem>() : nullptr;
        if (!item || !levelData[i]) continue;
        const ModeLevelData& level = *levelData[i];
        item->id = level.id;
        auto stars = won.find(level.id);
        if (stars == won.end()) {
            if (item->reviewImage) item->reviewImage->setSprite(level.preview);
            item->OffStar();
            levels.push_back(item);
        } else {
            item->Init(stars->second);
            // Without a readable screenshot a won level shows its preview too.
            if (item->reviewImage) item->reviewImage->setSprite(level.preview);
            for (const auto& shot : imgComplete)
                if (shot && ParseId(shot->name()) == level.id && item->reviewImage) item->reviewImage->setSprite(shot);
            levelDone.push_back(item);
        }
    }
    // One counter runs through both lists: 2 won and 3 unwon levels take places 0 and 1, then 2 to
    // 4.
    int sibling = 0;
    for (const auto& item : levelDone)
        if (item) {
            item->transform()->setSiblingIndex(sibling++);
            if (auto* button = item->getComponent<engine::Button>()) button->setInteractable(true);
        }
    for (std::size_t p = 0; p < levels.size(); ++p) {
        if (!levels[p]) continue;
        levels[p]->transform()->setSiblingIndex(sibling++);
        const int position = static_cast<int>(p);
        // The position counts unwon levels only. An openLevel of 2 unlocks positions 0, 1 and 2
        // and locks 3 onward; zero or a negative value still leaves the first one open.
        const bool locked = openLevel <= 0 ? position > 0 : position > openLevel;
        if (auto* button = levels[p]->getComponent<engine::Button>()) button->setInteractable(!locked);
    }
}

// A closing fade left running would switch the backdrop off beneath a popup that has just been
// opened again.
void LevelCanvas::KillPopupTweens() {
    bgFade_.kill();
    popupScale_.kill();
    startScale_.kill();
}

void LevelCanvas::ShowPopup(LevelItem* item, engine::SpritePtr sprite) {
    if (!item || !item->levelData) return;
    ModeLevelData& level = *item->levelData;
    if (character)
        if (Game::CharacterSkin* skin = character->skin()) skin->EquipSet(level.characterSkin, true);
    // StartLevel reads this later, so the level shown last is the one that gets started.
    currentLevel = level.id;
    if (levelName) {
        levelName->setText(level.roomName);
        if (auto* term = levelName->getComponent<engine::LocalizedLabel>()) term->setTerm(level.roomName);
    }
    if (popUpImage) popUpImage->setSprite(std::move(sprite));

    KillPopupTweens();
    if (popup_Bg) {
        popup_Bg->gameObject()->setActive(true);
        bgFade_ = engine::tweens::fade(popup_Bg.get(), 0.5f, 0.75f);
    }
    // The opening is staggered: the backdrop fades in at once, the popup grows after 0.25 s and
    // the start button after 0.5 s.
    if (popup) popupScale_ = engine::tweens::scale(popup.get(), 1.0f, 0.5f).setDelay(0.25f).setEase(engine::Ease::OutBack);
    if (btn_Start)
        startScale_ = engine::tweens::scale(btn_Start->transform(), 0.75f, 0.5f).setDelay(0.5f).setEase(engine::Ease::OutBack);

    if (!character) return;
    engine::Vec3 scale = character->transform()->localScale();
    // Negating x mirrors the character for the walk in; PopOut sets it positive again.
    character->transform()->setLocalScale({-scale.x, scale.y, scale.z});
    if (Game::CharacterAnimation* animation = animationOf(character.get())) animation->PlayMove();
    // Both walks move the same anchored position, so the earlier one is ended before another
    // starts.
    walk_.kill();
    if (auto* rect = character->getComponent<engine::RectTransform>()) {
        engine::Handle<Game::Character> held = character;
        walk_ = engine::tweens::anchorPos(rect, {CharacterShownX, rect->anchoredPosition().y}, 1.25f).onComplete([held] {
            if (Game::CharacterAnimation* animation = animationOf(held.get())) animation->PlayInteract();
        });
    }
}

// Plays the closing in reverse order of the opening: the start button shrinks at once, the popup
// after 0.15 s and the backdrop fades after 0.25 s. StartLevel also comes through here, so
// starting a level requests the interstitial too.
void LevelCanvas::PopOut() {
    Game::AdsHelper::ShowInterstitial("Level_PopUp_BtnClosePopUp");
    KillPopupTweens();
    if (popup_Bg) {
        engine::Handle<engine::Image> dim = popup_Bg;
        // The backdrop is switched off after the fade, not before, so the fade can be seen.
        bgFade_ = engine::tweens::fade(popup_Bg.get(), 0, 0.75f).setDelay(0.25f).onComplete([dim] {
            if (dim) dim->gameObject()->setActive(false);
        });
    }
    if (popup) popupScale_ = engine::tweens::scale(popup.get(), 0.0f, 0.5f).setDelay(0.15f).setEase(engine::Ease::InBack);
    if (btn_Start) startScale_ = engine::tweens::scale(btn_Start->transform(), 0.0f, 0.5f).setEase(engine::Ease::InBack);

    if (!character) return;
    engine::Vec3 scale = character->transform()->localScale();
    // The absolute value gives a positive x whichever way the character was facing: -1 and 1 both
    // become 1.
    character->transform()->setLocalScale({std::abs(scale.x), scale.y, scale.z});
    if (Game::CharacterAnimation* animation = animationOf(character.get())) animation->PlayMove();
    walk_.kill();
    if (auto* rect = character->getComponent<engine::RectTransform>())
        walk_ = engine::tweens::anchorPos(rect, {CharacterHiddenX, rect->anchoredPosition().y}, 1.25f);
}

void LevelCanvas::StartLevel() {
    // Stored before the load begins, so the key already names this level when the scene change
    // starts.
    Prefs::setInt("currentLevel", currentLevel);
    PopOut();
    // Without a scene loader no load starts, but the popup still closes and the play event is
    // still logged.
    if (Zet::SceneLoading* loading = Zet::SceneLoading::instance()) loading->StartLoading(static_cast<int>(Zet::LoadingType::Cleaner));
    Velto::VeltoSdk::LogPlay(Velto::GameLoggerLevelPlayState::PLAY, {std::string("level"), currentLevel});
}
