#pragma once
// The level list of "LevelScene": won levels first with their stars and the screenshot of the
// finished room, then the others, of which only the first is playable; a touched level opens a
// popup with its picture, title and visiting character, whose start button plays the level.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace Game {
class Character;
}
class LevelItem;
class ModeLevelData;

class LevelCanvas : public engine::Component {
public:
    // The screenshots' folder under the data folder.
    static constexpr const char* ScreenshotFolder = "LevelScreenshot";
    // Where the visiting character stands beside the open popup, and where it waits off screen.
    static constexpr float CharacterShownX = 350;
    static constexpr float CharacterHiddenX = 1500;

    // The levels: the designer's list, reordered at start by the remote order.
    std::vector<std::shared_ptr<ModeLevelData>> levelData;
    // The level shown in the popup.
    int currentLevel = 0;
    // "OpenLevel", read at start.
    int openLevel = 0;
    // A level button carrying a LevelItem.
    engine::TemplateRef btnPrefab;
    engine::Handle<engine::Transform> content;
    // The created buttons, in levelData order.
    std::vector<engine::Handle<engine::Button>> levelBtns;
    engine::Handle<engine::Button> btn_Start;
    engine::Handle<engine::Image> popup_Bg;
    engine::Handle<engine::Transform> popup;
    engine::Handle<engine::Image> popUpImage;
    // The popup's title; a localised label sits beside it.
    engine::Handle<engine::Text> levelName;
    // Screenshots of won levels, named by level id.
    std::vector<engine::SpritePtr> imgComplete;
    engine::Handle<engine::Text> gemText;
    std::vector<engine::Handle<engine::GameObject>> handTut;
    engine::Handle<Game::Character> character;
    // Won and not-won buttons, in levelData order.
    std::vector<engine::Handle<LevelItem>> levelDone;
    std::vector<engine::Handle<LevelItem>> levels;

    // The remote level order: ids separated by ','. Absent keeps the list; parts that are not
    // integers are skipped, and an order that names no known level keeps the list.
    void SortLevelById(const std::optional<std::string>& text);
    // The screenshots in the data folder whose file name is one of `wanted` (level ids).
    static std::vector<engine::SpritePtr> LoadSpritesFromPersistentDataPath(const std::set<int>& wanted);
    void InitLevelButton();
    void ShowPopup(LevelItem* item, engine::SpritePtr sprite);
    // Closes the popup (also the popup's close button).
    void PopOut();
    // The start button: the cleaning level of currentLevel through the curtain.
    void StartLevel();

    // "12" -> 12; nothing for a name that is not a whole integer.
    static std::optional<int> ParseId(std::string_view text);

protected:
    void start() override;
    void onDestroy() override;

private:
    // Level id -> first-win stars, from the save store.
    static std::map<int, int> WonLevels();
    void KillPopupTweens();

    engine::Tween bgFade_;
    engine::Tween popupScale_;
    engine::Tween startScale_;
    engine::Tween walk_;
};
