/*
 * Carries a level's room through its phases, from laid garbage through paint and tile choices to
 * the decor boxes. Init resets the surfaces and gathers the pieces that CleanAllTrash later
 * destroys before it moves the manager on. The two buttons report their clicks to the hub through
 * DestroyBtn, while PaintChoose and TileChoose apply the chosen sprite and redraw the maps. The
 * boxes are created on demand from templates and kept in handles.
 */
#include "_Scripts/CleanerGameplay/LevelModule.h"

#include <stdexcept>

#include <fmt/format.h>

#include "_Scripts/CleanerGameplay/CardboardBox.h"
#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "_Scripts/CleanerGameplay/DecorationBox.h"
#include "_Scripts/CleanerGameplay/Trash.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tilemap/tilemap.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"

namespace {

template <class T>
const T& entry(const std::vector<T>& list, int index, const char* what) {
    // The test is made on the signed index, since a negative one cast to size_t would become a
    // huge number. With 3 entries, 0 to 2 pass and 3 or -1 throws, with the list named in the
    // message.
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw std::out_of_range(fmt::format("The level room has no {} {}", what, index));
    return list[static_cast<std::size_t>(index)];
}

void refresh(const engine::Handle<engine::Tilemap>& map) {
    if (map) map->refreshAllTiles();
}

// A copy of the template standing at `at` in the world, under the room, at scale 1.
engine::GameObject* placeCopy(const engine::TemplateRef& source, engine::Vec3 at, engine::Transform* room, const char* what) {
    if (!source) throw engine::NullReferenceError(fmt::format("The level room has no {} template", what));
    engine::GameObject* copy = source->instantiate(at, engine::Quat::identity());
    copy->transform()->setParent(room, true);
    // Set after parenting, so the local scale ends at 1 whatever the change of parent did to it.
    copy->transform()->setLocalScale({1, 1, 1});
    copy->setActive(true);
    return copy;
}

}  // namespace

void LevelModule::awake() {
    if (btnPaint) btnPaint->onClick.add(gameObject(), [this] { DestroyBtn(btnPaint.get()); });
    if (btnTile) btnTile->onClick.add(gameObject(), [this] { DestroyBtn(btnTile.get()); });
}

void LevelModule::start() {
    // The hub is kept so that onDestroy removes the handlers from the same object that start added
    // them to.
    hub_ = EventManager::instance();
    if (hub_) hub_->clearAllTrash.add(this, &LevelModule::CleanAllTrash);
    // After the level controller's star count, which subscribed first.
    if (hub_) hub_->cleanModeDone.add(this, &LevelModule::SaveData);
}

void LevelModule::onDestroy() {
    if (hub_) hub_->clearAllTrash.remove(this, &LevelModule::CleanAllTrash);
    if (hub_) hub_->cleanModeDone.remove(this, &LevelModule::SaveData);
}

void LevelModule::RefreshWalls() {
    for (const auto& map : wallRender) refresh(map);
}

void LevelModule::Init(int garbageIndex) {
    if (tile) tile->sprite = nullptr;
    if (paint) paint->sprite = nullptr;
    // The sprites above belong to the tiles, not to the maps, so the maps are refreshed after each
    // sprite change to show it. The choice methods follow the same order.
    refresh(FloorRender);
    RefreshWalls();
    if (garbageIndex >= 0) {
        // The layout is created before the searches below, so that its own boxes and trash are
        // among the pieces gathered. A negative index skips the layout but still gathers what the
        // scene holds.
        engine::GameObject* layout = entry(garbage, garbageIndex, "garbage layout")->instantiate(transform());
        layout->transform()->setLocalScale({1, 1, 1});
    }
    for (CardboardBox* box : engine::findObjectsOfType<CardboardBox>()) boxs.emplace_back(box);
    for (Trash* piece : engine::findObjectsOfType<Trash>()) trashes.emplace_back(piece);
    BtnActive(false);
}

void LevelModule::CleanAllTrash() {
    // Clear-all is the garbage's shortcut: in any later phase it would skip a phase of its own.
    CleanManager* manager = CleanManager::instance();
    if (!manager || manager->currentPhase != static_cast<int>(Zet::GameplayPhase::Phase_Clean)) return;
    // Pieces already cleaned up one by one leave empty handles here, which the check passes over.
    for (const auto& piece : trashes)
        if (piece) engine::destroy(piece->gameObject());
    for (const auto& box : boxs)
        if (box) engine::destroy(box->gameObject());
    manager->NextPhase();
}

void LevelModule::PaintChoose(int index) {
    // An index outside the list throws before the sprite changes, and a null entry shows no
    // sprite. Without a paint tile the index is not looked at, but the button is still hidden.
    if (paint) paint->sprite = entry(paints, index, "paint option");
    RefreshWalls();
    if (btnPaint) btnPaint->gameObject()->setActive(false);
}

void LevelModule::TileChoose(int index) {
    if (tile) tile->sprite = entry(tiles, index, "tile option");
    refresh(FloorRender);
    if (btnTile) btnTile->gameObject()->setActive(false);
}

void LevelModule::Giftbox() {
    if (!gifboxPos) throw engine::NullReferenceError("The level room has no gift box drop point");
    engine::GameObject* copy = placeCopy(giftboxTemplate, gifboxPos->localPosition(), transform(), "gift box");
    // The handle is filled from the copy, not the template, so giftbox refers to the box standing
    // in this room.
    giftbox = copy->getComponent<ModeLevelGiftBox>();
    if (!giftbox) throw engine::NullReferenceError("The gift box template has no ModeLevelGiftBox");
}

void LevelModule::PhaseDecor() {
    if (!boxPos) throw engine::NullReferenceError("The level room has no decoration box drop point");
    engine::GameObject* copy = placeCopy(decorBoxTemplate, boxPos->localPosition(), transform(), "decoration box");
    decorBox = copy->getComponent<DecorationBox>();
    if (!decorBox) throw engine::NullReferenceError("The decoration box template has no DecorationBox");
}

void LevelModule::PhasePaint() { BtnActive(true); }

void LevelModule::OpenPaint() { BtnActive(false); }

void LevelModule::OpenTile() { BtnActive(false); }

void LevelModule::DestroyBtn(engine::Button* button) {
    if (!button) return;
    // Looks the hub up again when start found none. A button other than btnPaint counts as the
    // tile button.
    if (hub_ || (hub_ = EventManager::instance())) {
        if (btnPaint.is(button)) hub_->OpenPaint();
        else hub_->OpenTile();
    }
    button->gameObject()->setActive(false);
}

void LevelModule::BtnActive(bool active) {
    for (engine::Button* button : {btnPaint.get(), btnTile.get()}) {
        if (!button) continue;
        engine::Transform* t = button->transform();
        // Ends the opposite motion first: a shrink left running would deactivate the button soon
        // after it was told to appear.
        engine::tweens::kill(t);
        if (active) {
            button->gameObject()->setActive(true);
            t->setLocalScale({0, 0, 0});
            // The button is active at scale 0 during the half-second delay, then grows for a
            // quarter second, so it reaches 1.25 after 0.75 s.
            engine::tweens::scale(t, 1.25f, 0.25f).setDelay(0.5f).setEase(engine::Ease::OutBack);
        } else {
            // The callback runs 0.15 s later, when the room may be gone, so it holds a handle it
            // can test and not a raw pointer.
            engine::Handle<engine::GameObject> held(button->gameObject());
            engine::tweens::scale(t, 0.0f, 0.15f).setEase(engine::Ease::InBack).onComplete([held] {
                if (held) held->setActive(false);
            });
        }
    }
}
