#pragma once
// The cleaning level's controller: reads which level to play, builds its room from the level
// record and runs the phases (clean, old furniture, paint, decor) up to the final check, with the
// paint and tile pickers, the reward-item offer and the gift box.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "_Scriptable/ModeLevelData.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class Camera;
class Image;
}  // namespace engine
namespace Game {
class Character;
}
class CleanCanvasManager;
class DataManager;
class EventManager;
class LevelModule;
class ProgressSlider;

class CleanManager : public engine::Component {
public:
    // The final check's phase number, past the four GameplayPhase values.
    static constexpr int FinalCheckPhase = 4;
    // Option images larger than this on either side are scaled down to fit.
    static constexpr float ReviewFitSize = 250;

    // The scene's controller: the last one created, null once it is gone.
    static CleanManager* instance();

    engine::Handle<DataManager> dataManager;
    // Level id read from "currentLevel".
    int curlevel = 0;
    // Every level record (designer).
    std::vector<std::shared_ptr<ModeLevelData>> levelData;
    std::vector<engine::Handle<engine::GameObject>> rooms;
    engine::Handle<engine::Transform> roomParent;
    std::shared_ptr<ModeLevelData> currentLevel;
    engine::Handle<LevelModule> curLevel;
    // A Zet::GameplayPhase number, or FinalCheckPhase.
    int currentPhase = 0;
    int curProgress = 0;
    // Targets of phases 0 to 3, overwritten at start.
    std::vector<int> phaseProgress{0, 0, 0, 0};
    engine::Handle<engine::Button> clearAll;
    engine::Handle<engine::GameObject> tileSelect;
    engine::Handle<engine::GameObject> paintSelect;
    engine::Handle<engine::GameObject> giftboxPopup;
    engine::Handle<engine::Button> btn_done;
    engine::Handle<engine::Button> btn_paintDone;
    engine::Handle<engine::GameObject> popUpRewardItem;
    engine::Handle<CleanCanvasManager> canvas;
    // The win screen.
    engine::Handle<engine::GameObject> winCanvas;
    int star = 5;
    engine::Handle<engine::Camera> captureCamera;
    engine::Handle<engine::Image> preview;
    // The in-level interface, hidden by the win screen.
    engine::Handle<engine::GameObject> parent;
    std::vector<engine::Handle<engine::Image>> tileReview;
    std::vector<engine::Handle<engine::Image>> paintReview;
    // 0 the plain item, 1 the reward variant.
    std::vector<engine::Handle<engine::Image>> rewardItemReview;
    engine::Handle<ProgressSlider> prog;
    // Misplacement markers now shown.
    std::vector<engine::Handle<engine::GameObject>> dot;
    bool lastCheck = false;
    bool isGiftbox = false;
    bool paintChoose = false;
    bool tileChoose = false;
    int winGemReward = 80;
    // Decoration rows of the level.
    int objectCount = 0;
    engine::Handle<Game::Character> character;

    // Hub "increaseProgress": one unit of the current phase.
    void IncreaseProgress();
    void NextPhase();
    void PhaseInit(int phase);
    // Builds the level of the record with this id; false (logged) when there is none.
    bool InitLevel(int id);
    // Hub "openPaint" and "openTile".
    void OpenPaintPick();
    void OpenTilePick();
    // Previews an option on the room.
    void PaintReview(int index);
    void TileReview(int index);
    void ChoosePaint(int index);
    void ChooseTile(int index);
    // Option 2 after a rewarded ad.
    void RewardChoosePaint();
    void RewardChooseTile();
    // Shows the paint phase's done button once a paint and a tile are both chosen.
    void PhasePaintCheck();
    void PhasePainDone();
    // The reward-item offer for row `id` and reward variant `rwid`.
    void PopUpRewardItem(int id, int rwid);
    // Fits the image's sprite into ReviewFitSize on its longer side.
    static void ResizeSpriteToFit(engine::Image& image);
    void AdsRewardItem();
    void NoAdsRewardItem();
    void OpenGiftBoxPopUp();
    void AdsGiftBox();
    void CloseGiftboxPopUp();
    // The final check's star bar: the bar's maximum less one per misplacement marker.
    void SetStar();
    // levelData becomes the first record of each id in the comma-separated text.
    void SortLevelById(std::string_view text);

    // The win steps.
    void StarCount();
    void SetUpWinCanvasNotice(int starCount);
    void TakeScreenshot(int width, int height);
    void Win();

    // The record's asset name, the save key of its finished room.
    std::string RecordName() const;
    // The data-store index of option `index` of the record's tiles or paints; -1 when the record
    // has no such option.
    int RecordTile(int index) const;
    int RecordPaint(int index) const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void SkipToDecor();
    // The target of the current phase, or none during the final check.
    const int* CurrentTarget() const;
    // Shows the button at scale 0 and grows it.
    static void PopIn(engine::GameObject* object, float scale, float duration, float delay);
    // Shrinks the object to 0, then hides it.
    static void PopOut(engine::GameObject* object, float duration);
    void ShowOptions(const std::vector<engine::Handle<engine::Image>>& reviews, const std::vector<engine::SpritePtr>& sprites,
                     bool nativeSize);
    // The curtain home after a level that cannot be played.
    void LeaveUnplayable();
    engine::Handle<EventManager> hub_;
};
