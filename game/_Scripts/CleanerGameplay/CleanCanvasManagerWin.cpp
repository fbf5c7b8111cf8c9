// The cleaning level's canvas: its start step, the clear-all ad, the win screen's stars and claims,
// the first-win reels and the tutorial's first step.

#include <fmt/format.h>

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_Scripts/CleanerGameplay/CleanCanvasManager.h"
#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "_Scripts/CleanerGameplay/CleanWin.h"
#include "_Scripts/System/AudioController.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/UI/RewardReel.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/store/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace {

using engine::Prefs;

void click() {
    if (AudioController* audio = AudioController::instance()) audio->Click();
}

void shrink(engine::Transform* t) {
    if (t) engine::tweens::scale(t, 0.0f, 0.25f).setEase(engine::Ease::InBack);
}

void endLevel() {
    if (CleanManager* manager = CleanManager::instance()) manager->Win();
}

// The running manager knows the level. Without one the stored current level is used, so the replay
// checks and the reel choice still get an id.
int levelId() {
    CleanManager* manager = CleanManager::instance();
    return manager ? manager->curlevel : Prefs::getInt("currentLevel");
}

}  // namespace

void CleanCanvasManager::start() {
    // Kept in a handle so that onDestroy takes the listener off the same hub it was added to, and
    // does nothing if that hub has gone first.
    hub_ = EventManager::instance();
    if (EventManager* hub = hub_.get()) hub->trashClick.add(this, &CleanCanvasManager::DisableHand);
    if (engine::Button* b = btn_clearAll.get()) b->onClick.add(this, [this] { RewardClearAll(); });
    if (engine::Button* b = btn_done.get())
        b->onClick.add(this, [this] {
            // One count per level: a second press would take another screenshot and add its items again.
            if (engine::Button* done = btn_done.get()) done->setInteractable(false);
            if (EventManager* hub = hub_.get()) hub->CleanModeDone();
            click();
        });
    if (engine::Button* b = reward_Ads.get()) b->onClick.add(this, [this] { RewardAds(); });
    if (engine::Button* b = reward_noAds.get()) b->onClick.add(this, [this] { RewardNoAds(); });
    // This finds a room only if the manager's start has already built it; if that start runs
    // later, InitLevel sets room itself.
    if (CleanManager* manager = CleanManager::instance()) room = manager->curLevel;
    // Winning on one of these reels ends the level, and each can ask for the ad reel, so they
    // share the same two listeners. An unset reel, or one without a RewardReel, is passed over.
    for (const auto& reelObject : {noAdsLootbox, adsLootbox, dressLootbox}) {
        RewardReel* reel = reelObject ? reelObject->getComponent<RewardReel>() : nullptr;
        if (!reel) continue;
        reel->onWin.add(this, [] { endLevel(); });
        reel->onOpenAdsLootBox.add(this, [this] { OpenAdsLootBox(); });
    }
    invoke("Tutorial_1_Setup", 2.0f, [this] { Tutorial_1_Setup(); });
}

void CleanCanvasManager::onDestroy() {
    if (EventManager* hub = hub_.get()) hub->trashClick.remove(this, &CleanCanvasManager::DisableHand);
}

void CleanCanvasManager::Tutorial_1_Setup() { SwitchTutorialState(0); }

void CleanCanvasManager::RewardClearAll() {
    // The canvas may be destroyed while the ad is on screen. The handle then reads as empty and
    // the callback leaves without touching it.
    engine::Handle<CleanCanvasManager> self(this);
    Game::AdsHelper::ShowRewarded(
        [self](bool watched) {
            if (!watched || !self) return;
            if (EventManager* hub = self->hub_.get()) hub->ClearAllTrash();
            click();
        },
        "Order_Gameplay_ClearAllButton");
}

void CleanCanvasManager::ShowStar(int count) {
    star = count;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        engine::Image* image = stars[i].get();
        // Stars below count take sprite 1 and the rest sprite 0: a count of 3 over five images
        // lights 0, 1 and 2. The cast keeps the comparison signed, so a negative count lights
        // none.
        const std::size_t lit = static_cast<int>(i) < count ? 1 : 0;
        if (image && lit < starSprite.size()) image->setSprite(starSprite[lit]);
    }
    DataManager* store = DataManager::instance();
    if (store && CleanWin::LevelsUp(!CleanWin::Replay(levelId()), store->star, count, store->allstar)) Prefs::setInt("LevelUp", 1);
}

void CleanCanvasManager::SetClaimsInteractable(bool on) {
    if (engine::Button* b = reward_Ads.get()) b->setInteractable(on);
    if (engine::Button* b = reward_noAds.get()) b->setInteractable(on);
}

void CleanCanvasManager::Pay(int times) {
    CleanManager* manager = CleanManager::instance();
    const int reward = manager ? manager->winGemReward : 0;
    if (engine::Button* b = reward_Ads.get()) b->gameObject()->setActive(false);
    if (engine::Button* b = reward_noAds.get()) b->gameObject()->setActive(false);
    // PrevGem keeps the balance from before the claim. With 100 gems and a reward of 50, a claim
    // paid three times stores PrevGem 100 and Gem 250. Without a manager the reward is 0, yet the
    // win still goes on.
    const int balance = Prefs::getInt("Gem");
    Prefs::setInt("PrevGem", balance);
    Prefs::setInt("Gem", balance + times * reward);
    Prefs::setInt("progressEff", levelId());
    Win();
}

void CleanCanvasManager::RewardNoAds() {
    // The first press of either claim takes both: a second one would pay again.
    if (claiming_) return;
    claiming_ = true;
    SetClaimsInteractable(false);
    Pay(1);
}

void CleanCanvasManager::RewardAds() {
    if (claiming_) return;
    claiming_ = true;
    SetClaimsInteractable(false);
    engine::Handle<CleanCanvasManager> self(this);
    Game::AdsHelper::ShowRewarded(
        [self](bool watched) {
            if (!self) return;
            if (!watched) {
                // An unfinished ad pays nothing, so both claims open again. After a payment
                // claiming_ stays true, which holds the canvas to one payout.
                self->claiming_ = false;
                self->SetClaimsInteractable(true);
                return;
            }
            self->Pay(3);
        },
        "Order_ViewWin_BtnRewardAds");
}

void CleanCanvasManager::Win() {
    // A replay goes home without a reel and keeps its earlier stars.
    if (CleanWin::Replay(levelId())) {
        endLevel();
        return;
    }
    OpenLootBox();
    if (DataManager* store = DataManager::instance()) store->SaveLevelMode();
}

void CleanCanvasManager::OpenLootBox() {
    for (const auto& part : {img, rewardBar, character})
        if (part) shrink(part->transform());
    for (const auto& claim : {reward_Ads, reward_noAds})
        if (claim) shrink(claim->transform());
    // Level 3 opens the dress reel and level 4 noAdsLootbox. Testing against 0 also takes a
    // negative odd id as odd, since -3 % 2 is -1 in C++.
    engine::GameObject* reel = levelId() % 2 != 0 ? dressLootbox.get() : noAdsLootbox.get();
    // Pay has hidden both claim buttons by now, so without a reel the player would have no way on
    // from the win screen; the level is ended instead.
    if (!reel) {
        engine::Log::error(fmt::format("{}: no reward reel for level {}; the level ends", gameObject()->name(), levelId()));
        endLevel();
        return;
    }
    reel->setActive(true);
}

void CleanCanvasManager::OpenAdsLootBox() {
    engine::GameObject* reel = adsLootbox.get();
    if (!reel) {
        engine::Log::error(fmt::format("{}: no ad reel; the level ends", gameObject()->name()));
        endLevel();
        return;
    }
    reel->setActive(true);
}
