#pragma once
// The puzzle's win screen: a gem reward drawn at each showing, the tripled claim (free after the
// first level, behind a rewarded ad after that), the plain claim from the second level on, and a bar
// over the current block of levels that opens the prop reel when full. A claim pays and goes home.

#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class ModePuzzleWin : public engine::Component {
public:
    static constexpr const char* PlacementClaim = "Puzzle_ViewWin_BtnRewardWin";
    static constexpr int GemMin = 35;
    static constexpr int GemMax = 42;

    int gem = 0;
    engine::Handle<engine::Text> adsGem;
    engine::Handle<engine::Text> noAdsGem;
    engine::Handle<engine::GameObject> noAdsBtn;
    engine::Handle<engine::Button> adsBtn;
    engine::Handle<engine::Image> lootBoxImg;
    engine::Handle<engine::Text> lootBoxProgress;
    float lootNum = 10;
    // The prop reel's object, shown over the screen when the bar is full.
    engine::Handle<engine::GameObject> lootbox;
    engine::Handle<engine::Transform> hintPopUp;
    engine::Handle<engine::Transform> hintTextPopUp;
    engine::Handle<engine::GameObject> level;

    void GemCaculator();
    void ClaimX3();
    void noAdsClaim();
    void LootBox();
    void HintPopUp();
    void HintPopOut();
    void TutPopUP();
    void TutPopOut();

    // Levels per reel as the bar counts them: a whole number, at least 1.
    int BlockSize() const;
    // The place (1..BlockSize) within its block of the level just finished, given the saved index.
    int PlaceInBlock(int index) const;

protected:
    void onEnable() override { GemCaculator(); }
    void start() override;
    void onDestroy() override;

private:
    // Both claims off while one is on its way; a failed ad turns them back on.
    void SetClaimsInteractable(bool on);
    void Pay(int amount);

    engine::Tween tween;
    engine::Tween _counter;
    engine::Tween _noAdsShow;
    engine::Tween _popTween;
    bool _reelMissingLogged = false;
    // A claim is paying or waiting for its ad; a second one is ignored until a failed ad gives it back.
    bool _claiming = false;
};
