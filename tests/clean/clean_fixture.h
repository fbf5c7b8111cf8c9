#pragma once
// The cleaning scene "CleanerScene" over the SDK's ad-network stand-in with the shipped content,
// opened by name with "currentLevel" set, and helpers that play its pieces the way a finger does.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "_Scripts/CleanerGameplay/BrokenItem.h"
#include "_Scripts/CleanerGameplay/CardboardBox.h"
#include "_Scripts/CleanerGameplay/CleanCanvasManager.h"
#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "_Scripts/CleanerGameplay/CleanerItem.h"
#include "_Scripts/CleanerGameplay/DecorationBox.h"
#include "_Scripts/CleanerGameplay/LevelModule.h"
#include "_Scripts/CleanerGameplay/ProgressSlider.h"
#include "_Scripts/CleanerGameplay/RoomGridSystem.h"
#include "_Scripts/CleanerGameplay/Trash.h"
#include "_Scripts/DecorGameplay/Place.h"
#include "_Scripts/DecorGameplay/PlaceSortingLayer.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/EventManager.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"
#include "engine/tilemap/grid.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/ads_fixture.h"
#include "scenes/build_list.h"
#include "scenes/cleaner_scene.h"

namespace clean_test {

using engine::Prefs;
using engine::SaveStore;
using engine::Vec3;
using nlohmann::json;

class CleanTest : public game_ads_test::GameAdsTest {
protected:
    CleanTest() {
        std::filesystem::copy(std::filesystem::path(HM_CONTENT_DIR) / "Resources", content_.path() / "Resources",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        restart();
        engine::Log::setEcho(false);
        engine::Screen::setSize(1080, 1920);
    }

    // A level record of our own beside the shipped ones: a bathroom (one old piece) on garbage
    // layout 0 (two boxes of two pieces), with `rows` plain decoration rows, `gifts` gift rows and
    // the given tiles and paints.
    void writeLevel(int id, const json& changes = json::object()) {
        json level = {{"id", id},
                      {"room", "Level/Bathroom"},
                      {"roomName", "Room/Bathroom"},
                      {"cName", "Test"},
                      {"garbages", 0},
                      {"tiles", {0, 1}},
                      {"paints", {0, 1}},
                      {"listItems", rowsOf(4)},
                      {"giftBoxItems", json::array()}};
        level.update(changes);
        writeAsset("Data/Levels/Test " + std::to_string(id), level);
    }
    static json rowsOf(int n, const char* item = "LevelItem/Chair 1") {
        json rows = json::array();
        for (int i = 0; i < n; ++i) rows.push_back({{"item", item}});
        return rows;
    }

    // Opens "CleanerScene" on level `id` and lets it settle past the boxes' drop.
    void openLevel(int id, float settle = 2.5f) {
        startWithFreeTimings();
        Prefs::setInt("currentLevel", id);
        scenes::registerAll(engine(), scenes::kCleanerScene);
        engine().boot(engine().scenes().buildIndexOf(scenes::kCleanerScene));
        runFor(settle);
    }

    static CleanManager& manager() { return *CleanManager::instance(); }
    static LevelModule& room() { return *manager().curLevel; }
    static EventManager& hub() { return *EventManager::instance(); }
    static int phase() { return manager().currentPhase; }

    // Every garbage piece dropped onto the box of its type; the boxes fill and fly away.
    void sortAllTrash() {
        for (Trash* piece : engine::findObjectsOfType<Trash>()) {
            for (const auto& box : piece->cardboardBoxes)
                if (box && box->boxType == piece->type) piece->transform()->setPosition(box->transform()->position());
            piece->DistanceCheck();
        }
        runFor(3.5f);
    }
    void removeOldFurniture() {
        for (BrokenItem* piece : engine::findObjectsOfType<BrokenItem>())
            if (piece->removeBtn && piece->removeBtn->gameObject()->activeInHierarchy()) piece->removeBtn->onClick.raise();
        runFor(1.5f);
    }
    // A paint and a tile chosen, then the paint phase's done button.
    void paintAndTile(int paint = 0, int tile = 0) {
        room().btnPaint->onClick.raise();
        manager().ChoosePaint(paint);
        room().btnTile->onClick.raise();
        manager().ChooseTile(tile);
        runFor(1.5f);
        manager().btn_paintDone->onClick.raise();
        tick();
    }
    static void tap(ItemBoxBase& box) {
        engine::PointerEventData e;
        box.onPointerClick(e);
    }
    // The decoration box, opened.
    DecorationBox& openBox() {
        DecorationBox& box = *room().decorBox;
        tap(box);
        return box;
    }
    // Taps the box for its next item and lets it land.
    CleanerItem* takeItem() {
        const std::size_t before = room().decorations.size();
        tap(*room().decorBox);
        runFor(0.5f);
        return room().decorations.size() > before ? room().decorations.back().get() : nullptr;
    }

    // Moves the mouse over a world point; it arrives with the next frame, which this steps.
    void pointAt(Vec3 world) {
        const Vec3 screen = engine::Camera::main()->worldToScreenPoint(world);
        engine::InputInjector::mouseMove({screen.x, screen.y});
        tick();
    }
    // Presses the item where it stands and drags it so it ends at `to`; the finger rests a frame
    // (the grid system follows the item to its surface) and lifts.
    void drag(CleanerItem& item, Vec3 to) {
        pointAt(item.transform()->position());
        item.OnPress();
        pointAt(to - Vec3{0, CleanerItem::Lift, 0});
        item.OnDragMove();
        tick();
        item.OnDragMove();
        item.OnRelease();
        tick();
    }
    static engine::Grid& floorGrid() { return *room().floorGrid; }
    static Vec3 floorCell(int x, int y) { return floorGrid().getCellCenterWorld({x, y, 0}); }
    static Place* floorMarker(int x, int y) {
        for (engine::Transform* t : RoomGridSystem::instance()->floorPlace->pos)
            if (floorGrid().worldToCell(t->position()) == engine::Vec3Int{x, y, 0}) return t->gameObject()->getComponent<Place>();
        return nullptr;
    }
    static int order(const CleanerItem& item) { return item.ItemRenderer().sortingOrder(); }
    static int order(const Place& marker) { return marker.gameObject()->getComponent<engine::SpriteRenderer>()->sortingOrder(); }
};

}  // namespace clean_test
