/*
 * Plays one cleaning level from its opening to the return home by real drags and taps, reading the
 * game's own objects to decide what to touch next. CleaningLevel::run goes through the phases in
 * order: garbage, old furniture, paint and tile, decoration, final check and win. Each part stores
 * a failure in the PlayThrough and returns, and run stops at the first one. Scene objects can
 * vanish while a routine waits, so those kept across waits are mostly held in handles and tested
 * again.
 */
#include "scenes/play/cleaner_steps.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/CleanerGameplay/BrokenItem.h"
#include "_Scripts/CleanerGameplay/CardboardBox.h"
#include "_Scripts/CleanerGameplay/CleanCanvasManager.h"
#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "_Scripts/CleanerGameplay/CleanWin.h"
#include "_Scripts/CleanerGameplay/CleanerItem.h"
#include "_Scripts/CleanerGameplay/DecorationBox.h"
#include "_Scripts/CleanerGameplay/LevelModule.h"
#include "_Scripts/CleanerGameplay/RoomGridSystem.h"
#include "_Scripts/CleanerGameplay/Trash.h"
#include "_Scripts/DecorGameplay/Place.h"
#include "_Scripts/DecorGameplay/PlaceSortingLayer.h"
#include "_Scripts/UI/RewardReel.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "scenes/cleaner_scene.h"
#include "scenes/home_scene.h"

namespace scenes {

namespace {

using engine::Handle;
using engine::Prefs;
using engine::Vec2;
using engine::Vec3;

std::string activeScene() { return engine::Engine::current().scenes().activeScene().name; }

Vec3 touchPoint(const engine::Component& piece) { return PlayThrough::touchPoint(piece); }
Vec2 onScreen(Vec3 world) { return PlayThrough::worldToScreen(world); }

// Presses a world piece at `press` and drags until that point is over `to`; a piece that rides
// `lift` above the finger is released that much lower.
engine::Routine dragPiece(PlayThrough& play, Vec3 press, Vec3 to, float lift = 0) {
    // The finger aims below the target by the lift: for a target at y 3 and a lift of 1 it lets go
    // at y 2, which leaves the piece at 3.
    co_await play.drag(onScreen(press), onScreen(to - Vec3{0, lift, 0}), 8, 2);
}

// A destroyed object counts as hidden, and so does an active one under an inactive parent.
bool shown(const Handle<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// Markers of the item's kind, free, nearest the middle of the room first: the room's floor and both
// walls, and the tops of the tables already standing.
std::vector<Handle<engine::Transform>> freeMarkers(const CleanerItem& item, const LevelModule& room) {
    std::vector<engine::Transform*> all;
    // Without a grid system only the tables' tops are offered.
    if (RoomGridSystem* grids = RoomGridSystem::instance())
        for (const auto& surface : {grids->floorPlace, grids->leftPlace, grids->rightPlace})
            if (surface) all.insert(all.end(), surface->pos.begin(), surface->pos.end());
    // The item itself is left out so it is not sent to its own top, and so is a piece in mid-drag,
    // whose markers are moving.
    for (const auto& other : room.decorations)
        if (other && other.get() != &item && !other->isDragging)
            for (const auto& top : other->places)
                if (top) all.push_back(top.get());
    std::vector<engine::Transform*> free;
    for (engine::Transform* marker : all) {
        const Place* place = marker ? marker->gameObject()->getComponent<Place>() : nullptr;
        if (place && place->placeType == item.placeType && !place->isPlaced) free.push_back(marker);
    }
    const Vec3 middle = room.transform()->position();
    // Stable, so markers at equal distance keep the order they were gathered in: floor, left wall,
    // right wall, then tables.
    std::stable_sort(free.begin(), free.end(), [&](engine::Transform* a, engine::Transform* b) {
        return Vec3::distance(a->position(), middle) < Vec3::distance(b->position(), middle);
    });
    // Converts the pointers to handles, because the caller waits between drags and a marker may be
    // gone by its turn.
    return {free.begin(), free.end()};
}

std::string itemName(const CleanerItem& item) { return fmt::format("{}-{}", Zet::enumName(item.pClass), item.id); }

// Waits are fixed pauses for animations, or polling loops capped by a round count, so a stuck
// level ends its loop instead of spinning until the step's timeout.
class CleaningLevel : public PlayStep {
public:
    explicit CleaningLevel(std::string name) : name_(std::move(name)) {}
    std::string name() const override { return name_; }
    float timeout() const override { return 240; }

    engine::Routine run(PlayThrough& play) override {
        co_await play.scene(std::string(kCleanerScene));
        co_await PlayThrough::curtainLifted();
        // Taken once the scene is up and the curtain has lifted; the checks below cover a manager
        // that exists without a room or level record.
        level_ = CleanManager::instance();
        if (!level_ || !level_->curLevel || !level_->currentLevel) {
            play.fail("the cleaning level did not build its room");
            co_return;
        }
        room_ = level_->curLevel.get();
        // Copied out because finish still needs it after the home scene has replaced this one.
        id_ = level_->currentLevel->id;
        play.say(fmt::format("level {}: {} garbage pieces, {} boxes, {} old pieces, {} decoration rows", id_, room_->trashes.size(),
                             room_->boxs.size(), room_->oldFunitures.size(), level_->objectCount));
        // The boxes drop in over two seconds; the tutorial hand comes at two.
        co_await PlayThrough::seconds(2.5f);
        CleanCanvasManager* canvas = CleanCanvasManager::instance();
        play.say(canvas && shown(canvas->hand) ? "the tutorial hand is shown" : "no tutorial hand");

        co_await sortGarbage(play);
        if (play.failed()) co_return;
        co_await removeOldFurniture(play);
        if (play.failed()) co_return;
        co_await paintAndTile(play);
        if (play.failed()) co_return;
        co_await decorate(play);
        if (play.failed()) co_return;
        co_await finish(play);
    }

private:
    // Not a plain query: when the manager or room is gone it also records the failure. Callers
    // just return on true.
    bool lost(PlayThrough& play) {
        if (level_ && room_) return false;
        play.fail("the level went away");
        return true;
    }
    // Gives -1 without a manager, which matches none of the phases the loops test for, so they end
    // by themselves.
    int phase() const { return level_ ? level_->currentPhase : -1; }

    // Waits until the phase is past `from`, at most `limit` seconds.
    engine::Routine leavePhase(PlayThrough& play, int from, float limit) {
        // Polls four times a second, so a limit of 8 allows 32 waits. The lost() test comes first
        // and ends the loop with its failure recorded.
        for (float waited = 0; !lost(play) && phase() == from && waited < limit; waited += 0.25f) co_await PlayThrough::seconds(0.25f);
        // Only staying in the old phase is an error; a jump over several phases passes here and is
        // judged by the next part.
        if (!play.failed() && phase() == from) play.fail(fmt::format("still in phase {} after {:.0f} s", from, limit));
    }

    engine::Routine sortGarbage(PlayThrough& play) {
        int sorted = 0;
        // One drag per round, at most 64, so a piece that keeps missing its box cannot hold the
        // loop forever.
        for (int guard = 0; phase() == 0 && guard < 64; ++guard) {
            if (lost(play)) co_return;
            Handle<Trash> piece;
            Handle<CardboardBox> box;
            for (const auto& t : room_->trashes) {
                // A piece already in a box is skipped. One whose drop missed still has no box, so
                // a later round picks it again.
                if (!t || t->box) continue;
                for (const auto& b : t->cardboardBoxes)
                    if (b && b->boxType == t->type) {
                        // The first box of the matching type on the piece's own list is taken. The
                        // break leaves only the inner loop; the test after it ends the outer one.
                        piece = t.get();
                        box = b.get();
                        break;
                    }
                if (piece) break;
            }
            if (!piece) break;
            // Shifts the press point by the distance between the two centres, so the piece's
            // centre lands on the box's. A piece at x 2 gripped at 2.3, with its box at 5, is
            // released at 5.3.
            co_await dragPiece(play, touchPoint(*piece), touchPoint(*piece) + (box->transform()->position() - piece->transform()->position()));
            ++sorted;
            co_await PlayThrough::seconds(0.35f);
        }
        play.say(fmt::format("sorted {} garbage pieces", sorted));
        // A full box flies away and counts when it is gone.
        co_await leavePhase(play, 0, 8);
        if (!play.failed()) play.say(fmt::format("the boxes are gone; phase {}", phase()));
    }

    engine::Routine removeOldFurniture(PlayThrough& play) {
        // Not a failure: the level may already be past this phase. A wrong phase is caught when
        // decorate starts.
        if (phase() != 1) co_return;
        int removed = 0;
        for (int guard = 0; phase() == 1 && guard < 32; ++guard) {
            if (lost(play)) co_return;
            engine::Button* remove = nullptr;
            for (const auto& piece : room_->oldFunitures)
                if (piece && piece->removeBtn && piece->removeBtn->isActiveAndEnabled() && piece->removeBtn->interactable())
                    remove = piece->removeBtn.get();
            // Nothing to press yet. The wait uses up a round too, so 32 empty rounds come to about
            // 8 seconds, and leavePhase then allows 4 more.
            if (!remove) {
                co_await PlayThrough::seconds(0.25f);
                continue;
            }
            // Its button pops in first.
            co_await PlayThrough::seconds(0.3f);
            co_await play.tap(PlayThrough::screenOf(*remove->transform()));
            ++removed;
            co_await PlayThrough::seconds(0.3f);
        }
        play.say(fmt::format("removed {} old pieces", removed));
        co_await leavePhase(play, 1, 4);
    }

    // Opens one chooser and takes its first option. The `what` text goes only into the log.
    engine::Routine pick(PlayThrough& play, const char* button, const char* what) {
        // The room's buttons pop in half a second after they are asked for.
        co_await PlayThrough::seconds(0.9f);
        co_await play.tapButton(button);
        if (play.failed()) co_return;
        co_await PlayThrough::seconds(0.6f);
        co_await play.tapButton("Option 0");
        if (play.failed()) co_return;
        play.say(fmt::format("chose {} 0", what));
    }

    engine::Routine paintAndTile(PlayThrough& play) {
        if (phase() != 2) co_return;
        co_await pick(play, "BtnPaint", "paint");
        if (play.failed()) co_return;
        co_await pick(play, "BtnTile", "floor tile");
        if (play.failed()) co_return;
        // Done shows a second after both are chosen, and grows in.
        co_await PlayThrough::seconds(1.5f);
        co_await play.tapButton("PaintDone");
        if (play.failed()) co_return;
        co_await leavePhase(play, 2, 2);
    }

    engine::Routine decorate(PlayThrough& play) {
        // Stricter than the earlier parts, which skip a phase already passed: from here on the
        // level has to be in the decoration phase.
        if (phase() != 3) {
            play.fail(fmt::format("phase {} instead of the decoration phase", phase()));
            co_return;
        }
        // The decoration box drops in.
        co_await PlayThrough::seconds(2);
        bool opened = false;
        // Remembers the items this step moved, so the final report can tell them from those that
        // placed themselves.
        std::vector<Handle<CleanerItem>> dragged;
        // Each round does the first thing that applies: answer the reward offer, place a waiting
        // item, tap the box, or wait. The box is therefore tapped again only when no item is left
        // to place.
        for (int guard = 0; phase() == 3 && guard < 80; ++guard) {
            if (lost(play)) co_return;
            if (shown(level_->popUpRewardItem)) {
                co_await PlayThrough::seconds(0.5f);
                co_await play.tapButton("Take");
                if (play.failed()) co_return;
                play.say("took the plain item of the reward offer");
                co_await PlayThrough::seconds(0.6f);
                continue;
            }
            Handle<CleanerItem> waiting;
            for (const auto& item : room_->decorations)
                if (item && !item->isPlaced) waiting = item.get();
            if (waiting) {
                dragged.push_back(waiting);
                co_await placeItem(play, waiting);
                if (play.failed()) co_return;
                continue;
            }
            if (room_->decorBox) {
                co_await play.tap(onScreen(touchPoint(*room_->decorBox)));
                // The flag keeps the message to one line, though the box is tapped once for each
                // round that reaches it.
                if (!opened) play.say("opened the decoration box");
                opened = true;
                co_await PlayThrough::seconds(0.7f);
                continue;
            }
            co_await PlayThrough::seconds(0.25f);
        }
        // In the final check a misplaced item may still be moved; the stars follow each placement.
        for (std::size_t i = 0; phase() == CleanManager::FinalCheckPhase && room_ && i < room_->decorations.size(); ++i) {
            Handle<CleanerItem> item = room_->decorations[i];
            if (!item || item->rightPlace) continue;
            play.say(fmt::format("{} is marked misplaced; moving it", itemName(*item)));
            dragged.push_back(item);
            co_await placeItem(play, item);
            if (play.failed()) co_return;
        }
        if (lost(play)) co_return;
        std::string items;
        int right = 0;
        for (const auto& item : room_->decorations) {
            if (!item) continue;
            const bool byItself = std::find(dragged.begin(), dragged.end(), item) == dragged.end();
            items += fmt::format("{}{} ({}{})", items.empty() ? "" : ", ", itemName(*item), byItself ? "placed itself, " : "",
                                 item->rightPlace ? "right" : "misplaced");
            if (item->rightPlace) ++right;
        }
        play.say(fmt::format("{} of {} items on a marker of their kind: {}", right, room_->decorations.size(), items));
        if (phase() != CleanManager::FinalCheckPhase) play.fail(fmt::format("phase {} after decorating", phase()));
    }

    // Drags the item onto free markers of its kind until one takes it; a handed-out item counts at
    // its first drop wherever it lands.
    engine::Routine placeItem(PlayThrough& play, Handle<CleanerItem> item) {
        // It jumps out of the box first.
        co_await PlayThrough::seconds(0.4f);
        // Collected once per item, nearest first. The loop tries at most 12 of them.
        const std::vector<Handle<engine::Transform>> markers = freeMarkers(*item, *room_);
        const int tries = std::min<int>(static_cast<int>(markers.size()), 12);
        // Runs one round more than there are tries: with 3 markers, rounds 0 to 2 aim at them and
        // round 3 drops the item in place. A marker that has vanished falls back to the same
        // in-place drop.
        for (int i = 0; i <= tries && item; ++i) {
            // With no marker left, the last try drops it where it stands.
            const Vec3 target = i < tries && markers[static_cast<std::size_t>(i)] ? markers[static_cast<std::size_t>(i)]->position()
                                                                                  : item->transform()->position();
            // Taken afresh each round, because an unsuccessful drop leaves the item somewhere
            // else.
            const Vec3 press = touchPoint(*item);
            co_await dragPiece(play, press, press + (target - item->transform()->position()), CleanerItem::Lift);
            co_await PlayThrough::seconds(0.2f);
            if (!item) break;
            if (item->rightPlace) {
                play.say(fmt::format("placed {} on a {} marker", itemName(*item), Zet::enumName(item->placeType)));
                co_return;
            }
        }
        if (!item) {
            play.fail("an item went away while it was dragged");
            co_return;
        }
        // Only reported, not failed: the item has been dropped, and the play-through can go on
        // with it misplaced.
        play.say(fmt::format("{} found no free marker of its kind", itemName(*item)));
    }

    engine::Routine finish(PlayThrough& play) {
        // The star bar is set 1.5 s into the final check; done grows in with it.
        co_await PlayThrough::seconds(1.8f);
        co_await play.tapButton("Done");
        if (play.failed()) co_return;
        co_await PlayThrough::seconds(0.5f);
        CleanCanvasManager* canvas = CleanCanvasManager::instance();
        // lost() records its own failure, so the message below is added only when the level is
        // still there but the win screen is not.
        if (lost(play) || !canvas || !shown(level_->winCanvas)) {
            if (!play.failed()) play.fail("no win screen after done");
            co_return;
        }
        // A missing screenshot shows up in the log but does not fail the step.
        const bool shot = std::filesystem::exists(CleanWin::ScreenshotPath(id_));
        play.say(fmt::format("won with {} stars; reward {} gems; screenshot {}", canvas->star, level_->winGemReward,
                             shot ? "saved" : "missing"));
        // The claim buttons grow in with the counting labels.
        co_await PlayThrough::seconds(2);
        const int before = Prefs::getInt("Gem");
        co_await play.tapButton("Claim");
        if (play.failed()) co_return;
        play.say(fmt::format("claimed: gems {} -> {}", before, Prefs::getInt("Gem")));
        co_await reels(play);
        if (play.failed()) co_return;
        auto home = [] { return activeScene() == kHomeScene; };
        co_await PlayThrough::until(home);
        // Written only once the home scene is active, so a later step that finds the note knows
        // the level was won and left.
        play.notes[kWonLevelNote] = std::to_string(id_);
        play.say(fmt::format("home; \"Tutorial\" {}; \"Gem\" {}", Prefs::getInt("Tutorial"), Prefs::getInt("Gem")));
    }

    // A first win opens a reel: open it, and turn down the ad-gated one that may follow.
    engine::Routine reels(PlayThrough& play) {
        CleanCanvasManager* canvas = CleanCanvasManager::instance();
        // Names a reel by comparing it with the canvas's three lootboxes; the fallback \"a\" still
        // makes a readable sentence, as in \"opened a reel\".
        auto which = [canvas](const engine::GameObject* reel) -> std::string {
            if (!canvas || !reel) return "a";
            if (reel == canvas->noAdsLootbox.get()) return "the prop";
            if (reel == canvas->dressLootbox.get()) return "the costume";
            if (reel == canvas->adsLootbox.get()) return "the ad-gated prop";
            return "a";
        };
        std::vector<Handle<RewardReel>> opened;
        // Ends when the cleaner scene is left. Running out of rounds is not a failure here; finish
        // then goes on waiting for home.
        for (int guard = 0; guard < 80 && activeScene() == kCleanerScene; ++guard) {
            // Looked for before the open button, so a reel offering both is turned down.
            if (engine::Button* no = PlayThrough::findButton("NoThanks")) {
                RewardReel* reel = no->getComponentInParent<RewardReel>();
                play.say(fmt::format("turned down {} reel", which(reel ? reel->gameObject() : nullptr)));
                co_await play.tap(PlayThrough::screenOf(*no->transform()));
                co_await PlayThrough::seconds(0.5f);
                continue;
            }
            // Held in handles because the half-second pause below can outlive both the button and
            // its reel.
            Handle<engine::Button> open(PlayThrough::findButton("BtnOpen"));
            Handle<RewardReel> reel(open ? open->getComponentInParent<RewardReel>() : nullptr);
            // A reel takes presses once it has come in; opening hides its button.
            if (reel) {
                co_await PlayThrough::seconds(0.5f);
                // Checked again after the pause; a button that has gone or been disabled is not
                // tapped, and the search starts over.
                if (!reel || !open || !open->isActiveAndEnabled()) continue;
                // The list limits the log to one line per reel; the tap is repeated for as long as
                // the button remains.
                if (std::find(opened.begin(), opened.end(), reel) == opened.end()) {
                    opened.push_back(reel);
                    play.say(fmt::format("opened {} reel", which(reel->gameObject())));
                }
                co_await play.tap(PlayThrough::screenOf(*open->transform()));
            }
            co_await PlayThrough::seconds(0.5f);
        }
    }

    std::string name_;
    // Both are filled in by run and read as empty once the scene's objects are destroyed, which is
    // what lost() relies on.
    Handle<CleanManager> level_;
    Handle<LevelModule> room_;
    int id_ = -1;
};

}  // namespace

std::unique_ptr<PlayStep> cleaningLevelStep(std::string name) { return std::make_unique<CleaningLevel>(std::move(name)); }

}  // namespace scenes
