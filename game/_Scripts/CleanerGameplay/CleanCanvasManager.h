#pragma once
// The cleaning level's canvas controller: the tutorial hand, the clear-all button, the done
// button and the win screen with its claims and reward reels.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class Image;
class Slider;
}  // namespace engine
class EventManager;
class LevelModule;

class CleanCanvasManager : public engine::Component {
public:
    // The scene's canvas controller: the last one created, null once it is gone.
    static CleanCanvasManager* instance();

    engine::Handle<engine::GameObject> hand;
    engine::Handle<LevelModule> room;
    // Tutorial step counter.
    int cstate = 0;
    // Stars shown on the win screen.
    int star = 0;
    std::vector<engine::Handle<engine::Image>> stars;
    // 0 unlit, 1 lit.
    std::vector<engine::SpritePtr> starSprite;
    engine::Handle<engine::Slider> progress;
    engine::Handle<engine::Button> btn_done;
    engine::Handle<engine::Button> btn_phasePaint;
    engine::Handle<engine::Button> btn_clearAll;
    engine::Handle<engine::Image> dot;
    std::vector<engine::Handle<engine::Image>> dots;
    engine::Handle<engine::GameObject> winNotice;
    engine::Handle<engine::GameObject> img;
    engine::Handle<engine::GameObject> rewardBar;
    engine::Handle<engine::GameObject> character;
    engine::Handle<engine::Button> reward_Ads;
    engine::Handle<engine::Button> reward_noAds;
    engine::Handle<engine::GameObject> noAdsLootbox;
    engine::Handle<engine::GameObject> adsLootbox;
    engine::Handle<engine::GameObject> dressLootbox;

    void RewardClearAll();
    void ShowStar(int count);
    void RewardAds();
    void RewardNoAds();
    void Win();
    void OpenLootBox();
    void OpenAdsLootBox();
    void Tutorial_1_Setup();
    // Moves the tutorial hand to step s while the tutorial is due.
    void SwitchTutorialState(int state);
    // Hub "trashClick".
    void DisableHand();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void SetClaimsInteractable(bool on);
    // Both claim buttons hidden, the gems paid (`times` the drawn reward), then Win.
    void Pay(int times);

    // A claim is paying or waiting for its ad; the other claim is ignored meanwhile.
    bool claiming_ = false;
    engine::Handle<EventManager> hub_;
};
