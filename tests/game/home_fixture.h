#pragma once
// The home scene's pieces over the SDK's ad stand-in: a 1000 x 500 screen over an orthographic
// camera of size 5 at (0, 0, -10) (50 pixels per world unit), the event hub, four rooms from the
// shared room builder with their floor colliders, and the avatar and visitor templates.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterHelper.h"
#include "_GAME/Scripts/Data/DataAlbum.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/FloorCheck.h"
#include "_Scripts/System/MainCharacter.h"
#include "_Scripts/System/MainManager.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/skeleton/animation_state.h"
#include "game/ads_fixture.h"
#include "scenes/character_templates.h"
#include "scenes/costume_templates.h"
#include "scenes/home_scene.h"
#include "scenes/home_templates.h"
#include "scenes/room_builder.h"

namespace home_test {

class HomeTest : public game_ads_test::GameAdsTest {
protected:
    HomeTest() {
        // The shipped content beside the ad fixture's own settings assets.
        std::filesystem::copy(std::filesystem::path(HM_CONTENT_DIR) / "Resources", content_.path() / "Resources",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        restart();
        engine::Screen::setSize(1000, 500);
        makeCanvas();
        static const bool registered = (scenes::registerCostumeTemplates(), scenes::registerCharacterTemplates(),
                                        scenes::registerHomeTemplates(), true);
        (void)registered;
        engine::Log::setEcho(false);
        engine::Screen::setSize(1000, 500);
        auto* cam = engine::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 0, -10});
        camera = cam->addComponent<engine::Camera>();
        camera->setOrthographic(true);
        camera->setOrthographicSize(5);
        cam->addComponent<engine::Physics2DRaycaster>();
        hub = engine::GameObject::create("Hub")->addComponent<EventManager>();
    }

    // The four rooms with floor colliders under a house manager, switched off until a test starts
    // it (its start shows the opened rooms only).
    MainManager* makeHouse() {
        auto* go = engine::GameObject::create("House");
        manager = go->addComponent<MainManager>();
        manager->setEnabled(false);
        for (int i = 0; i < 4; ++i) {
            Room* room = scenes::buildRoom({scenes::roomName(i), i});
            scenes::addFloorCollider(*room, i);
            manager->listRooms.push_back(room);
        }
        return manager;
    }
    Room* room(int i) const { return manager->listRooms[static_cast<std::size_t>(i)].get(); }

    engine::GameObject* spawn(std::string_view name, engine::Vec3 at, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::Template::find(std::string(name))->instantiate(parent);
        go->transform()->setPosition(at);
        return go;
    }
    // The avatar standing in a room at a local point, started.
    MainCharacter* avatarIn(int roomIndex, engine::Vec3 local) {
        engine::GameObject* go = spawn(scenes::kAvatarTemplate, {}, room(roomIndex)->transform());
        go->transform()->setLocalPosition(local);
        auto* avatar = go->getComponent<MainCharacter>();
        manager->character = avatar;
        step();
        return avatar;
    }

    void step(float dt = 1.0f / 60.0f) { tick(dt); }
    void seconds(float s) { runFor(s); }

    static int order(Game::Character* character) { return character->skeletonAnimation()->sortingOrder(); }
    static std::string clip(Game::Character* character) {
        auto entry = character->skeletonAnimation()->animationState()->current(0);
        return entry ? entry->animation().name : "";
    }
    // Screen pixels of a world point while the camera is at the origin.
    static engine::Vec2 screenAt(float x, float y) { return {500 + x * 50, 250 + y * 50}; }

    // A press, a drag through the midpoint and a release with the mouse, one frame each.
    void dragMouse(engine::Vec2 from, engine::Vec2 to) {
        engine::InputInjector::pointerDown(engine::pointer_id::kMouseLeft, from);
        step();
        engine::InputInjector::pointerMove(engine::pointer_id::kMouseLeft, (from + to) * 0.5f);
        step();
        engine::InputInjector::pointerMove(engine::pointer_id::kMouseLeft, to);
        step();
        engine::InputInjector::pointerUp(engine::pointer_id::kMouseLeft, to);
        step();
    }

    engine::Camera* camera = nullptr;
    EventManager* hub = nullptr;
    MainManager* manager = nullptr;
};

}  // namespace home_test
