#pragma once
// The decoration scene over the SDK's ad-network stand-in, with the shipped prop records, tiles,
// paints, layouts and shop rows copied into the test's content folder, and helpers that drag props
// the way a finger does.

#include <filesystem>
#include <string>
#include <vector>

#include "Korbit/Runtime/Core/StartHooks.h"
#include "Vantel/Runtime/Core/StartHooks.h"
#include "_Scripts/DecorGameplay/Place.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/DecorManager.h"
#include "_Scripts/System/EventManager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/tilemap/grid.h"
#include "game/ads_fixture.h"
#include "scenes/decor_scene.h"
#include "scenes/prop_templates.h"

namespace decor_test {

using Zet::PropClass;

class DecorTest : public game_ads_test::GameAdsTest {
protected:
    DecorTest() {
        const std::filesystem::path shipped = std::filesystem::path(HM_CONTENT_DIR) / "Resources";
        for (const char* part : {"Props", "Tiles", "Paints", "HomeData", "Data/Decor", "Audio"}) {
            auto to = content_.path() / "Resources" / part;
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy(shipped / part, to, std::filesystem::copy_options::recursive);
        }
    }

    // Loads "DecorScene" and lets it settle past the store's room change.
    void openScene(float settle = 0.5f) {
        scenes::registerPropTemplates();
        scenes::registerDecorTemplates();
        Korbit::RegisterStartHooks(engine());
        Vantel::RegisterStartHooks(engine());
        engine().scenes().add(std::string(scenes::kDecorScene), scenes::buildDecorScene);
        engine().boot(engine().scenes().buildIndexOf(scenes::kDecorScene));
        runFor(settle);
    }

    static DecorManager& manager() { return *DecorManager::instance(); }
    static DataManager& store() { return *DataManager::instance(); }
    static EventManager& hub() { return *EventManager::instance(); }
    static Room& room(int i) { return *manager().listRoom[i]; }

    // The props standing in a room, in creation order.
    static std::vector<Props*> propsIn(Room& r) {
        std::vector<Props*> out;
        for (auto* p : r.objectParent->gameObject()->getComponentsInChildren<Props>()) out.push_back(p);
        return out;
    }
    static Props* propOf(engine::GameObject* o) { return o ? o->getComponent<Props>() : nullptr; }
    static int order(const Props& p) { return p.sprite->sortingOrder(); }

    // The world centre of a floor cell of the current room.
    static engine::Vec3 cell(int x, int y) { return manager().room->floorGrid->getCellCenterWorld({x, y, 0}); }
    // The marker at a floor cell of the current room.
    static Place* floorMarker(int x, int y) {
        const engine::Vec3 at = cell(x, y);
        for (auto* p : manager().room->placement[0]->getComponentsInChildren<Place>())
            if (engine::Vec3::distance(p->transform()->position(), {at.x, at.y, 0}) < 0.01f) return p;
        return nullptr;
    }

    // Moves the mouse over a world point; it arrives with the next frame, which this steps.
    void pointAt(engine::Vec3 world) {
        const engine::Vec3 screen = engine::Camera::main()->worldToScreenPoint(world);
        engine::InputInjector::mouseMove({screen.x, screen.y});
        tick();
    }
    // Presses the prop where it stands, drags it so it lands on the floor cell, lets the triggers
    // run, and releases it.
    void drag(Props& p, int x, int y) {
        pointAt(p.transform()->position());
        p.OnPress();
        // The prop rides 1.5 (2.25 for table items) above the finger.
        const float lift = p.placeType == Zet::PlaceType::Table ? 2.25f : 1.5f;
        pointAt(cell(x, y) - engine::Vec3{0, lift, 0});
        p.OnDragMove();
        // The finger rests a moment: the triggers catch up and the test runs again.
        runFor(0.1f);
        p.OnDragMove();
        p.OnRelease();
        tick();
    }
    // A shop item chosen: the controller spawns it and it starts.
    Props* spawn(PropClass c, int id) {
        hub().ItemButtonClick(c, id);
        runFor(0.2f);
        return propOf(manager().currentObject.get());
    }
    void place() {
        hub().Place();
        runFor(0.1f);
    }
    static std::vector<Place*> covered(const Props& p) {
        std::vector<Place*> out;
        for (const auto& t : p.places)
            if (t) out.push_back(t->gameObject()->getComponent<Place>());
        return out;
    }
};

}  // namespace decor_test
