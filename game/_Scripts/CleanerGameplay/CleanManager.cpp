/*
 * Runs the cleaning level as a unit count that moves through phases. InitLevel picks the record
 * for curlevel, builds its room and sets a target per phase. Units then arrive at
 * IncreaseProgress, from the event hub, a first paint or tile choice or the done button, and
 * meeting the target calls NextPhase, which sets up the next phase and restarts the count. The
 * pickers and offers work on the room in curLevel, so InitLevel has to succeed before they are
 * used. The final check has no target; there SetStar works out the stars from the dots that
 * remain.
 */
#include "_Scripts/CleanerGameplay/CleanManager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "VeltoSdk/VeltoSdk/Analytic/FirebaseManager.h"
#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "_Scripts/CleanerGameplay/CleanCanvasManager.h"
#include "_Scripts/CleanerGameplay/CleanerCamera.h"
#include "_Scripts/CleanerGameplay/CleanerItem.h"
#include "_Scripts/CleanerGameplay/DecorationBox.h"
#include "_Scripts/CleanerGameplay/LevelModule.h"
#include "_Scripts/CleanerGameplay/ProgressSlider.h"
#include "_Scripts/System/AudioController.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/SceneLoading.h"
#include "_Scripts/UI/PopUp.h"
#include "_Scripts/UI/RectUp.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace {

using engine::Prefs;
using engine::SaveStore;

struct Statics {
    engine::Handle<CleanManager> instance;
};
Statics& statics() { return engine::Engine::current().perRun<Statics>(); }

constexpr int kDecorPhase = static_cast<int>(Zet::GameplayPhase::Phase_Decor);
constexpr int kPaintPhase = static_cast<int>(Zet::GameplayPhase::Phase_Paint);
constexpr int kOldFurniturePhase = static_cast<int>(Zet::GameplayPhase::Phase_OldFuniture);

// Without a main camera the aspect counts as 1, so the zoom still gets a usable number.
float mainAspect() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->aspect() : 1.0f;
}

void zoom(float aspect) {
    if (CleanerCamera* camera = CleanerCamera::instance()) camera->ChangeCameraPhase(aspect);
}

void hide(const engine::Handle<engine::GameObject>& object) {
    if (object) object->setActive(false);
}
template <class C>
void hide(const engine::Handle<C>& component) {
    if (component) component->gameObject()->setActive(false);
}

// The sprite a cleaning-item template shows.
engine::SpritePtr spriteOf(const engine::TemplateRef& item) {
    // An empty reference, or a template without a CleanerItem, gives null. The sprite is read from
    // the prototype, so nothing is instantiated for a preview.
    if (!item) return nullptr;
    auto* cleaner = item->prototype()->getComponent<CleanerItem>();
    return cleaner ? cleaner->ItemRenderer().sprite() : nullptr;
}

template <class T>
const T& option(const std::vector<T>& list, int index, const char* what) {
    // A bad index throws rather than giving a default, so a caller that asks here first has
    // changed nothing yet.
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw std::out_of_range(fmt::format("The level has no {} option {}", what, index));
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

CleanManager* CleanManager::instance() { return statics().instance.get(); }

void CleanManager::awake() {
    statics().instance = this;
    curProgress = 0;
    // Read in awake so that the id is known before start uses it to find the level record.
    curlevel = Prefs::getInt("currentLevel");
}

void CleanManager::start() {
    if (!canvas) canvas = getComponent<CleanCanvasManager>();
    if (canvas && canvas->progress) prog = canvas->progress->gameObject()->getComponent<ProgressSlider>();
    if (!dataManager) dataManager = DataManager::instance();
    hub_ = EventManager::instance();
    // The hub is required, while the canvas and the data store are optional: NextPhase calls the
    // hub without a check.
    if (!hub_) throw engine::NullReferenceError("The cleaning level needs the scene's event hub");
    // The listeners go on only after the level is built, because their handlers use curLevel and
    // currentLevel unchecked. An unplayable level leaves for the main scene before that point.
    if (!InitLevel(curlevel)) {
        LeaveUnplayable();
        return;
    }
    hub_->increaseProgress.add(this, &CleanManager::IncreaseProgress);
    hub_->openPaint.add(this, &CleanManager::OpenPaintPick);
    hub_->openTile.add(this, &CleanManager::OpenTilePick);
    hub_->cleanModeDone.add(this, &CleanManager::StarCount);
    if (btn_paintDone) btn_paintDone->onClick.add(gameObject(), [this] { PhasePainDone(); });
}

void CleanManager::onDestroy() {
    if (!hub_) return;
    hub_->increaseProgress.remove(this, &CleanManager::IncreaseProgress);
    hub_->openPaint.remove(this, &CleanManager::OpenPaintPick);
    hub_->openTile.remove(this, &CleanManager::OpenTilePick);
    hub_->cleanModeDone.remove(this, &CleanManager::StarCount);
}

void CleanManager::LeaveUnplayable() {
    if (Zet::SceneLoading* loading = Zet::SceneLoading::instance())
        loading->StartLoading(static_cast<int>(Zet::LoadingType::Main));
}

std::string CleanManager::RecordName() const { return currentLevel ? currentLevel->name : std::string(); }

// Turns an option number into the data store's tile index, which is the value that gets saved:
// with tiles {7, 2}, option 1 gives 2. No level, or an option outside the list, gives -1.
int CleanManager::RecordTile(int index) const {
    if (!currentLevel || index < 0 || index >= static_cast<int>(currentLevel->tiles.size())) return -1;
    return currentLevel->tiles[static_cast<std::size_t>(index)];
}

int CleanManager::RecordPaint(int index) const {
    if (!currentLevel || index < 0 || index >= static_cast<int>(currentLevel->paints.size())) return -1;
    return currentLevel->paints[static_cast<std::size_t>(index)];
}

bool CleanManager::InitLevel(int id) {
    currentLevel = nullptr;
    // Empty entries are skipped, and if two records share the id the first one wins.
    for (const auto& record : levelData)
        if (record && record->id == id) {
            currentLevel = record;
            break;
        }
    if (!currentLevel) {
        engine::Log::error(fmt::format("There is no cleaning level with id {}; going home", id));
        return false;
    }
    if (!currentLevel->room) {
        engine::Log::error(fmt::format("The cleaning level {} has no room; going home", currentLevel->name));
        // Cleared again so that RecordName, RecordTile and RecordPaint answer as they do when no
        // level is chosen.
        currentLevel = nullptr;
        return false;
    }
    if (character)
        if (Game::CharacterSkin* skin = character->skin()) skin->EquipSet(currentLevel->characterSkin, true);

    engine::GameObject* room = currentLevel->room->instantiate(roomParent.get());
    curLevel = room->getComponent<LevelModule>();
    if (!curLevel) throw engine::NullReferenceError(fmt::format("The room of {} has no LevelModule", currentLevel->name));
    curLevel->Init(currentLevel->garbages);
    // The canvas copies curLevel in its own start, which may run before this room exists; setting
    // it here covers that order.
    if (canvas) canvas->room = curLevel;

    for (const ItemModeLevel& row : currentLevel->listItems) {
        curLevel->listItems.push_back(row.item);
        ++objectCount;
        // Reward items are numbered apart from the rows: if only rows 2 and 5 carry a reward,
        // their reward items are entries 0 and 1 of this list.
        if (row.isReward) curLevel->listItemsReward.push_back(row.rewardItem);
    }
    for (const ItemModeLevel& row : currentLevel->giftBoxItems) curLevel->listItemsGiftbox.push_back(row.item);

    // An index outside the store's lists leaves its option empty, so later options keep their numbers.
    auto take = [this](const std::vector<int>& indices, const std::vector<engine::SpritePtr>& from,
                       std::vector<engine::SpritePtr>& to, const char* what) {
        for (int index : indices) {
            if (index >= 0 && index < static_cast<int>(from.size())) {
                to.push_back(from[static_cast<std::size_t>(index)]);
                continue;
            }
            engine::Log::error(fmt::format("The cleaning level {} names {} {}, which the data store does not have",
                                           currentLevel->name, what, index));
            to.push_back(nullptr);
        }
    };
    // Used when there is no data store: an index is then always out of range, so it is logged and
    // becomes an empty option.
    static const std::vector<engine::SpritePtr> none;
    take(currentLevel->tiles, dataManager ? dataManager->Tile : none, curLevel->tiles, "tile");
    take(currentLevel->paints, dataManager ? dataManager->Paint : none, curLevel->paints, "paint");

    // The targets are known once the room and its rows are in, before a level without garbage
    // moves past the phases it skips.
    if (phaseProgress.size() < 4) phaseProgress.resize(4);
    phaseProgress[0] = static_cast<int>(curLevel->boxs.size());
    phaseProgress[1] = static_cast<int>(curLevel->oldFunitures.size());
    // The three units are the first paint choice, the first tile choice and the press on the done
    // button.
    phaseProgress[2] = 3;
    phaseProgress[3] = static_cast<int>(curLevel->listItems.size());

    if (currentLevel->garbages == -1) {
        curLevel->CleanAllTrash();
        // The phase test keeps decor from being set up a second time if it has already been
        // reached by now.
        if (currentLevel->tiles.size() == 1 && currentPhase != kDecorPhase) SkipToDecor();
    }
    return true;
}

// A room with one tile has nothing to choose: paint 0 and tile 0 go on and are stored, as the
// choice would store them, and the decor phase starts.
void CleanManager::SkipToDecor() {
    curLevel->PaintChoose(0);
    curLevel->TileChoose(0);
    SaveStore::save(RecordName() + "_tile", RecordTile(0));
    SaveStore::save(RecordName() + "_paint", RecordPaint(0));
    currentPhase = kDecorPhase;
    curProgress = 0;
    PhaseInit(kDecorPhase);
}

// Returning a pointer keeps a target of 0 apart from having no target at all. Null covers the
// final check and a phase number outside the list.
const int* CleanManager::CurrentTarget() const {
    if (currentPhase < 0 || currentPhase >= FinalCheckPhase || currentPhase >= static_cast<int>(phaseProgress.size()))
        return nullptr;
    return &phaseProgress[static_cast<std::size_t>(currentPhase)];
}

void CleanManager::IncreaseProgress() {
    // The final check has no target: a late unit (an item moved again) counts for nothing.
    const int* target = CurrentTarget();
    if (!target) return;
    curProgress += 1;
    // NextPhase can change currentPhase and set curProgress back to 0, so the lines below see the
    // new state. The unit that opens decor puts 0 on the slider, and the one that finishes decor
    // returns at the next test.
    if (curProgress == *target) NextPhase();
    if (currentPhase != kDecorPhase) return;
    if (prog) prog->SliderValueChange(static_cast<float>(curProgress));
    // The half is an integer division, so 9 items bring the gift box at the 4th unit. isGiftbox
    // stops a second offer after the ad has raised the target: going from 8 to 10 moves the half
    // from 4 to 5, which the very next unit would meet.
    if (curProgress == phaseProgress[kDecorPhase] / 2 && !currentLevel->giftBoxItems.empty() && !isGiftbox) {
        curLevel->Giftbox();
        if (giftboxPopup)
            if (auto* popup = giftboxPopup->getComponent<PopUp>()) popup->SetPreview(spriteOf(curLevel->listItemsGiftbox.front()));
    }
}

// May call itself to pass over phases whose target is 0 or less. That ends at the final check at
// the latest, where CurrentTarget gives null.
void CleanManager::NextPhase() {
    if (currentPhase >= FinalCheckPhase) {
        PhaseInit(FinalCheckPhase);
        return;
    }
    // With a single tile the paint phase would have nothing to offer. SkipToDecor sets the phase
    // and the count itself, so the steps below must not run after it.
    if (currentPhase == kOldFurniturePhase && curLevel && curLevel->tiles.size() == 1) {
        SkipToDecor();
        return;
    }
    currentPhase += 1;
    hub_->NextPhase(currentPhase);
    PhaseInit(currentPhase);
    curProgress = 0;
    // A phase with nothing to do (a room without old furniture, say) would never end.
    if (const int* target = CurrentTarget(); target && *target <= 0) NextPhase();
}

void CleanManager::PopIn(engine::GameObject* object, float scale, float duration, float delay) {
    if (!object) return;
    object->setActive(true);
    // A PopOut still running would end by deactivating the object, so it is killed before the
    // scale restarts from 0.
    engine::tweens::kill(object->transform());
    object->transform()->setLocalScale({0, 0, 0});
    engine::tweens::scale(object->transform(), scale, duration).setDelay(delay).setEase(engine::Ease::OutBack);
}

void CleanManager::PopOut(engine::GameObject* object, float duration) {
    if (!object) return;
    engine::tweens::kill(object->transform());
    // The object may be destroyed while it shrinks, and the handle lets the callback notice.
    // Deactivation waits for the end of the tween so that the shrinking can be seen.
    engine::Handle<engine::GameObject> held(object);
    engine::tweens::scale(object->transform(), 0.0f, duration).setEase(engine::Ease::InBack).onComplete([held] {
        if (held) held->setActive(false);
    });
}

// Arranges the screen, camera and room for a phase. It leaves currentPhase and curProgress to its
// callers, which set them before or after this call.
void CleanManager::PhaseInit(int phase) {
    switch (phase) {
        case 0:
            hide(btn_done);
            hide(tileSelect);
            hide(paintSelect);
            if (canvas) hide(canvas->progress);
            zoom(mainAspect() * 1.25f);
            break;
        case kOldFurniturePhase:
            // Clear-all belongs to the garbage: it goes with the clean phase.
            hide(clearAll);
            break;
        case kPaintPhase:
            hide(clearAll);
            curLevel->BtnActive(true);
            zoom(mainAspect());
            break;
        case kDecorPhase:
            hide(clearAll);
            if (canvas && canvas->progress) canvas->progress->gameObject()->setActive(true);
            // objectCount grew by one for each listItems row in InitLevel and leaves the gift
            // items out; AdsGiftBox sets the bar up again when those join.
            if (prog) prog->SetUpProgress(static_cast<float>(objectCount));
            curLevel->PhaseDecor();
            zoom(mainAspect() * 1.25f);
            break;
        case FinalCheckPhase:
            if (curLevel && curLevel->giftbox) curLevel->giftbox->gameObject()->setActive(false);
            lastCheck = true;
            if (prog) prog->SetUpProgress(5);
            invoke("SetStar", 1.5f, [this] { SetStar(); });
            zoom(mainAspect());
            if (btn_done) btn_done->gameObject()->setActive(true);
            break;
        default: break;
    }
}

void CleanManager::ShowOptions(const std::vector<engine::Handle<engine::Image>>& reviews,
                               const std::vector<engine::SpritePtr>& sprites, bool nativeSize) {
    // The shorter list decides: two sprites for three images leave the third image as it was. An
    // empty option still clears its image, but there is no native size to take from it.
    const std::size_t n = std::min(reviews.size(), sprites.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!reviews[i]) continue;
        reviews[i]->setSprite(sprites[i]);
        if (nativeSize && sprites[i]) reviews[i]->setNativeSize();
    }
}

void CleanManager::OpenPaintPick() {
    if (canvas) {
        // Opening the paint picker counts as a tutorial step, in the same way as a trash click
        // does in DisableHand.
        canvas->cstate += 1;
        canvas->SwitchTutorialState(canvas->cstate);
    }
    if (paintSelect) paintSelect->setActive(true);
    ShowOptions(paintReview, curLevel->paints, false);
    curLevel->BtnActive(false);
    // The done button goes away while a picker is opened; PhasePaintCheck brings it back after the
    // choice, once a paint and a tile have both been chosen.
    if (btn_paintDone) PopOut(btn_paintDone->gameObject(), 0.25f);
}

void CleanManager::OpenTilePick() {
    if (tileSelect) tileSelect->setActive(true);
    ShowOptions(tileReview, curLevel->tiles, true);
    curLevel->BtnActive(false);
    if (btn_paintDone) PopOut(btn_paintDone->gameObject(), 0.15f);
}

// Shows an option on the room without counting or saving it, unlike ChoosePaint, so the player can
// try several.
void CleanManager::PaintReview(int index) { curLevel->PaintChoose(index); }

void CleanManager::TileReview(int index) { curLevel->TileChoose(index); }

void CleanManager::ChoosePaint(int index) {
    // Called for its range check alone: a bad index throws before anything is counted, shown or
    // saved.
    option(curLevel->paints, index, "paint");
    // Only the first choice is a unit. If later changes counted too, switching paint could bring
    // the count to 3 and end the phase without the done button.
    if (!paintChoose) {
        paintChoose = true;
        IncreaseProgress();
    }
    curLevel->PaintChoose(index);
    curLevel->BtnActive(true);
    if (paintSelect)
        if (auto* picker = paintSelect->getComponent<RectUp>()) picker->MoveOut();
    if (AudioController* audio = AudioController::instance()) audio->DragSFX(curLevel->gameObject());
    // Has to follow IncreaseProgress, because the check looks for a count of 2. The count stays at
    // 2 when the player changes an earlier choice, so the button pops in again then as well.
    PhasePaintCheck();
    SaveStore::save(RecordName() + "_paint", RecordPaint(index));
}

void CleanManager::ChooseTile(int index) {
    option(curLevel->tiles, index, "tile");
    // The same rule as for paint: one unit for the first tile, whichever of the two kinds is
    // chosen first.
    if (!tileChoose) {
        tileChoose = true;
        IncreaseProgress();
    }
    if (AudioController* audio = AudioController::instance()) audio->DragSFX(curLevel->gameObject());
    curLevel->TileChoose(index);
    curLevel->BtnActive(true);
    if (tileSelect)
        if (auto* picker = tileSelect->getComponent<RectUp>()) picker->MoveOut();
    PhasePaintCheck();
    SaveStore::save(RecordName() + "_tile", RecordTile(index));
}

// Gives option 2, the third in the list, when the ad reports success; otherwise the current paint
// stays. The handle covers a manager destroyed while the ad is showing.
void CleanManager::RewardChoosePaint() {
    engine::Handle<CleanManager> self(this);
    Game::AdsHelper::ShowRewarded([self](bool ok) {
        if (ok && self) self->ChoosePaint(2);
    }, "Order_Gameplay_BtnRewardPaintOption");
}

void CleanManager::RewardChooseTile() {
    engine::Handle<CleanManager> self(this);
    Game::AdsHelper::ShowRewarded([self](bool ok) {
        if (ok && self) self->ChooseTile(2);
    }, "Order_Gameplay_BtnRewardTileOption");
}

void CleanManager::PhasePaintCheck() {
    if (curProgress != 2 || !btn_paintDone) return;
    PopIn(btn_paintDone->gameObject(), 0.75f, 0.25f, 1.0f);
}

void CleanManager::PhasePainDone() {
    // A second press while the button shrinks would count a unit of the next phase.
    if (currentPhase != kPaintPhase || curProgress != 2) return;
    Velto::FirebaseManager::Log("done_TilePaint");
    if (btn_paintDone) PopOut(btn_paintDone->gameObject(), 0.15f);
    curLevel->BtnActive(false);
    // This is the third unit, so it meets the paint target of 3 and moves the level on through
    // NextPhase.
    IncreaseProgress();
}

// Scales both sides by one factor so that the longer one equals ReviewFitSize and the shape is
// kept: were the limit 200, a 400 by 100 sprite would become 200 by 50. A sprite within the limit
// keeps the size it has.
void CleanManager::ResizeSpriteToFit(engine::Image& image) {
    const engine::SpritePtr& sprite = image.sprite();
    if (!sprite) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(image.transform());
    if (!rect) return;
    const float w = sprite->rect().width;
    const float h = sprite->rect().height;
    const float longer = std::max(w, h);
    if (longer > ReviewFitSize) rect->setSizeDelta({w * ReviewFitSize / longer, h * ReviewFitSize / longer});
}

// id numbers the rows of listItems, while rwid numbers only the reward items, so the two can
// differ for the same offer. A number outside its list throws.
void CleanManager::PopUpRewardItem(int id, int rwid) {
    if (!popUpRewardItem) return;
    popUpRewardItem->setActive(true);
    const engine::SpritePtr sprites[] = {spriteOf(option(curLevel->listItems, id, "item")),
                                         spriteOf(option(curLevel->listItemsReward, rwid, "reward item"))};
    for (std::size_t i = 0; i < 2 && i < rewardItemReview.size(); ++i) {
        if (!rewardItemReview[i]) continue;
        rewardItemReview[i]->setSprite(sprites[i]);
        // Native size comes first, since the image may still have the size set for an earlier
        // item; after that the fit only ever has to shrink it.
        rewardItemReview[i]->setNativeSize();
        ResizeSpriteToFit(*rewardItemReview[i]);
    }
}

// Taking the offer without an ad goes through RewardInstante, and after an ad through
// AdsRewardInstante. Both paths then move the offer off the screen.
void CleanManager::NoAdsRewardItem() {
    if (curLevel && curLevel->decorBox) curLevel->decorBox->RewardInstante();
    if (popUpRewardItem)
        if (auto* offer = popUpRewardItem->getComponent<RectUp>()) offer->MoveOut();
}

void CleanManager::AdsRewardItem() {
    engine::Handle<CleanManager> self(this);
    Game::AdsHelper::ShowRewarded([self](bool ok) {
        if (!ok || !self) return;
        if (self->curLevel && self->curLevel->decorBox) self->curLevel->decorBox->AdsRewardInstante();
        if (self->popUpRewardItem)
            if (auto* offer = self->popUpRewardItem->getComponent<RectUp>()) offer->MoveOut();
    }, "Order_Gameplay_BtnItemReward");
}

void CleanManager::OpenGiftBoxPopUp() {
    if (giftboxPopup && !giftboxPopup->activeSelf()) giftboxPopup->setActive(true);
}

void CleanManager::AdsGiftBox() {
    engine::Handle<CleanManager> self(this);
    Game::AdsHelper::ShowRewarded([self](bool ok) {
        // One gift per level: a second ad (or one finishing after the decor phase) gives nothing more.
        if (!ok || !self || self->isGiftbox || self->currentPhase != kDecorPhase) return;
        if (self->curLevel && self->curLevel->giftbox) self->curLevel->giftbox->open = true;
        if (self->giftboxPopup)
            if (auto* popup = self->giftboxPopup->getComponent<PopUp>()) popup->MoveOut();
        // The gift items become part of the decor work: 8 items and 2 gifts make a target of 10,
        // so the phase no longer ends at the 8th unit. The bar is set up again with the new total
        // to match.
        self->phaseProgress[kDecorPhase] += static_cast<int>(self->currentLevel->giftBoxItems.size());
        self->isGiftbox = true;
        if (self->prog) self->prog->SetUpProgress(static_cast<float>(self->phaseProgress[kDecorPhase]));
    }, "Order_Gameplay_BtnGiftbox");
}

// Declining hides the gift box in the room as well as the pop-up. The target stays as it was, so
// decor ends without the gift items.
void CleanManager::CloseGiftboxPopUp() {
    if (giftboxPopup)
        if (auto* popup = giftboxPopup->getComponent<PopUp>()) popup->MoveOut();
    if (curLevel && curLevel->giftbox) curLevel->giftbox->gameObject()->setActive(false);
}

void CleanManager::SetStar() {
    if (!prog || !prog->slider) return;
    // Entries whose object has gone are dropped first, so n counts only the dots that are still
    // there. With five or more left, the slider and the stars stay as they are.
    dot.erase(std::remove_if(dot.begin(), dot.end(), [](const auto& d) { return !d; }), dot.end());
    const int n = static_cast<int>(dot.size());
    if (n >= 5) return;
    engine::Slider* slider = prog->slider.get();
    engine::Handle<ProgressSlider> bar(prog);
    // Each remaining dot takes one off the maximum: with a maximum of 5 and 2 dots left, the
    // slider runs to 3.
    const float target = slider->maxValue() - static_cast<float>(n);
    engine::tweens::to<float>([slider] { return slider->value(); }, [slider](float v) { slider->setValue(v); }, target, 0.15f)
        .setTarget(slider)
        .onComplete([bar] {
            if (!bar || !bar->slider) return;
            // The stars are set from the value the slider has reached: at 3, stars 0, 1 and 2
            // scale up and those from 3 on scale down.
            const float value = bar->slider->value();
            for (int i = 0; i < static_cast<int>(bar->stars.size()); ++i) {
                if (value > static_cast<float>(i)) bar->StarScaleUp(i);
                else bar->StarScaleDown(i);
            }
        });
}

// Rebuilds levelData in the order of a comma-separated list of ids. For "3, 1, x, 3" the result is
// record 3, record 1 and record 3 again: unknown or unreadable ids are skipped, a repeated id
// repeats its record, and records not named are dropped. A text without a usable id leaves the
// list empty.
void CleanManager::SortLevelById(std::string_view text) {
    std::vector<std::shared_ptr<ModeLevelData>> sorted;
    std::size_t start = 0;
    // The bound includes size() so that an empty text or a closing comma gives one last empty
    // part, which is then skipped. After the last part start is size() + 1, and the loop ends
    // before substr could throw.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::string_view part = text.substr(start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        int id = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        // The whole part has to be one number that fits an int, so "12a", an empty part and an
        // overflowing number are all passed over.
        if (ec == std::errc() && ptr == part.data() + part.size() && !part.empty()) {
            const auto it = std::find_if(levelData.begin(), levelData.end(), [id](const auto& r) { return r && r->id == id; });
            if (it != levelData.end()) sorted.push_back(*it);
        }
        start = end + 1;
    }
    // Replaced only after the loop, because the lookups above search the old list.
    levelData = std::move(sorted);
}
