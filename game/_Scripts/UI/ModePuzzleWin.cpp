/*
 * Draws the gem reward and fills the loot bar each time the screen is enabled, then pays one claim
 * and starts the loading of the main scene. GemCaculator resets the claim state, so the screen can
 * be shown again. ClaimX3 and noAdsClaim share the _claiming flag and both end in Pay; only a
 * failed ad reopens them. The hint and tutorial panels work apart from this and share a tween of
 * their own.
 */
#include "_Scripts/UI/ModePuzzleWin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_Game 1/Minigame/RoomSort/Scripts/Data/DataRoomSort.h"
#include "_Scripts/Data/Enums.h"
#include "_Scripts/System/SceneLoading.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/store/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"

using engine::Prefs;

void ModePuzzleWin::start() {
    if (auto* b = adsBtn.get()) b->onClick.add(this, [this] { ClaimX3(); });
    if (auto* go = noAdsBtn.get())
        if (auto* b = go->getComponent<engine::Button>()) b->onClick.add(this, [this] { noAdsClaim(); });
}

void ModePuzzleWin::onDestroy() {
    tween.kill();
    _counter.kill();
    _noAdsShow.kill();
    _popTween.kill();
}

// The floor drops a fraction and the lower limit of 1 keeps the divisions by the block size valid:
// 10.7 gives 10 and 0.4 gives 1.
int ModePuzzleWin::BlockSize() const { return std::max(1, static_cast<int>(std::floor(lootNum))); }

int ModePuzzleWin::PlaceInBlock(int index) const {
    const int n = BlockSize();
    // Adding n before the second remainder keeps the result from going negative. With n = 10,
    // index 10 gives place 10, index 11 gives place 1, and index 0 gives place 10.
    const int r = ((index - 1) % n + n) % n;
    return r + 1;
}

void ModePuzzleWin::GemCaculator() {
    if (auto* go = level.get()) go->setActive(false);
    tween.kill();
    _counter.kill();
    // A pending pop of the plain claim is stopped too, or one left from an earlier showing could
    // play into this one.
    _noAdsShow.kill();
    _claiming = false;
    SetClaimsInteractable(true);

    gem = engine::Random::range(GemMin, GemMax + 1);
    if (auto* label = adsGem.get()) {
        label->setText("0");
        engine::Handle<engine::Text> held(label);
        // The label counts up to the tripled amount, the one ClaimX3 pays: a gem of 40 ends at
        // 120.
        _counter = engine::tweens::counter(0, gem * 3, 1.0f, [held](int v) {
                       if (held) held->setText(std::to_string(v));
                   })
                       .setDelay(1.0f)
                       .setTarget(gameObject());
    }

    const int index = Game::DataRoomSort::index().value();
    engine::GameObject* badge = nullptr;
    if (auto* b = adsBtn.get())
        if (b->transform()->childCount() > 0) badge = b->transform()->getChild(0)->gameObject();
    if (index > 1) {
        if (badge) badge->setActive(true);
        if (auto* label = noAdsGem.get()) label->setText(std::to_string(gem));
        if (auto* go = noAdsBtn.get()) {
            go->setActive(true);
            // Starting at scale 0 with a 4 s delay keeps the plain claim out of sight while the
            // tripled one already stands there.
            go->transform()->setLocalScale({0, 0, 0});
            _noAdsShow = engine::tweens::scale(go->transform(), 1.0f, 0.5f).setEase(engine::Ease::OutBack).setDelay(4.0f).setTarget(go);
        }
    } else {
        if (badge) badge->setActive(false);
        if (auto* go = noAdsBtn.get()) go->setActive(false);
    }

    const int n = BlockSize();
    const int k = PlaceInBlock(index);
    // The bar moves by one level's share. Place 3 of 10 runs from 0.2 to 0.3, and place 10 runs
    // from 0.9 to 1.
    const float from = static_cast<float>(k - 1) / static_cast<float>(n);
    const float to = static_cast<float>(k) / static_cast<float>(n);
    auto setFill = [this](float t) {
        if (auto* img = lootBoxImg.get()) img->setFillAmount(t);
        // The small addend makes up for float rounding: a product of 29.99999 shows as 30 % where
        // a bare floor would show 29 %.
        if (auto* label = lootBoxProgress.get()) label->setText(std::to_string(static_cast<int>(std::floor(t * 100 + 1e-4f))) + " %");
    };
    // Set at once, so the bar does not show its old fill before the tween's first step.
    setFill(from);
    tween = engine::tweens::to<float>([from] { return from; }, setFill, to, 0.75f)
                .onComplete([this, k, n] {
                    // Only the last place of a block opens the reel, and only after the bar has
                    // visibly filled.
                    if (k == n) LootBox();
                })
                .setTarget(gameObject());
}

void ModePuzzleWin::LootBox() {
    engine::GameObject* reel = lootbox.get();
    if (!reel) {
        // The warning is given once per component, however often a full bar finds no reel.
        if (!_reelMissingLogged) engine::Log::warning("ModePuzzleWin: no prop reel to open");
        _reelMissingLogged = true;
        return;
    }
    reel->setActive(true);
}

void ModePuzzleWin::SetClaimsInteractable(bool on) {
    if (auto* b = adsBtn.get()) b->setInteractable(on);
    if (auto* go = noAdsBtn.get())
        if (auto* b = go->getComponent<engine::Button>()) b->setInteractable(on);
}

void ModePuzzleWin::Pay(int amount) {
    const int balance = Prefs::getInt("Gem");
    // The old balance is kept before Gem is overwritten. With 100 gems and a claim of 120, PrevGem
    // becomes 100 and Gem 220.
    Prefs::setInt("PrevGem", balance);
    Prefs::setInt("Gem", balance + amount);
    Prefs::setInt("progressEff", -1);
    // The new balance is saved before the scene change is asked for, so the payment does not
    // depend on the loading.
    Prefs::save();
    if (auto* loading = Zet::SceneLoading::instance()) loading->StartLoading(static_cast<int>(Zet::LoadingType::Main));
    else engine::Log::warning("ModePuzzleWin: no loading controller to go home with");
}

void ModePuzzleWin::ClaimX3() {
    // The first tap takes both claims: a second one while the curtain falls would pay again.
    if (_claiming) return;
    _claiming = true;
    SetClaimsInteractable(false);
    // From index 2 on the payment waits for the ad's result; at index 1 it follows at once without
    // an ad.
    if (Game::DataRoomSort::index().value() > 1) {
        engine::Handle<ModePuzzleWin> self(this);
        Game::AdsHelper::ShowRewarded(
            [self](bool success) {
                // Nothing when the screen has gone meanwhile.
                if (!self) return;
                if (!success) {
                    // A failed ad pays nothing and has to clear the flag as well as enable the
                    // buttons, because both claims return early while the flag is set.
                    self->_claiming = false;
                    self->SetClaimsInteractable(true);
                    return;
                }
                self->Pay(self->gem * 3);
            },
            PlacementClaim);
        return;
    }
    Pay(gem * 3);
}

void ModePuzzleWin::noAdsClaim() {
    // This is the same flag ClaimX3 sets, so the plain claim cannot pay while an ad for the
    // tripled one is open.
    if (_claiming) return;
    _claiming = true;
    SetClaimsInteractable(false);
    Pay(gem);
}

void ModePuzzleWin::HintPopUp() {
    engine::Transform* panel = hintPopUp.get();
    if (!panel) return;
    // The hint is shown and hidden through its parent, so whatever else lies under that parent
    // appears and goes with the panel.
    if (auto* parent = panel->parent()) parent->gameObject()->setActive(true);
    _popTween.kill();
    panel->setLocalScale({0, 0, 0});
    _popTween = engine::tweens::scale(panel, 1.0f, 0.75f).setEase(engine::Ease::OutBack).setTarget(gameObject());
}

void ModePuzzleWin::HintPopOut() {
    engine::Transform* panel = hintPopUp.get();
    if (!panel) return;
    _popTween.kill();
    engine::Handle<engine::Transform> held(panel);
    _popTween = engine::tweens::scale(panel, 0.0f, 0.5f)
                    .setEase(engine::Ease::InBack)
                    .onComplete([held] {
                        // The parent is switched off only when the shrinking ends; doing it
                        // earlier would hide the animation. It is looked up again then, as the
                        // panel may have gone.
                        if (held && held->parent()) held->parent()->gameObject()->setActive(false);
                    })
                    .setTarget(gameObject());
}

void ModePuzzleWin::TutPopUP() {
    engine::Transform* panel = hintTextPopUp.get();
    if (!panel) return;
    panel->gameObject()->setActive(true);
    // The hint and tutorial panels use one tween between them, so starting either animation ends
    // the other's.
    _popTween.kill();
    panel->setLocalScale({0, 0, 0});
    _popTween = engine::tweens::scale(panel, 1.0f, 0.75f).setEase(engine::Ease::OutBack).setTarget(gameObject());
}

void ModePuzzleWin::TutPopOut() {
    engine::Transform* panel = hintTextPopUp.get();
    if (!panel) return;
    _popTween.kill();
    engine::Handle<engine::Transform> held(panel);
    _popTween = engine::tweens::scale(panel, 0.0f, 0.5f)
                    .setEase(engine::Ease::InBack)
                    .onComplete([held] {
                        // Unlike the hint, the tutorial text switches off its own object and
                        // leaves its parent active.
                        if (held) held->gameObject()->setActive(false);
                    })
                    .setTarget(gameObject());
}
