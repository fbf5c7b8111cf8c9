#pragma once
// A home-game data store in a fresh engine, with designer fields set before its creation step.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "_Scripts/System/DataManager.h"
#include "scenes/cleaner_templates.h"
#include "scenes/prop_templates.h"
#include "support/engine_fixture.h"

namespace data_manager_test {

inline std::shared_ptr<engine::TextAsset> textAsset(std::string name, std::string text) {
    auto a = std::make_shared<engine::TextAsset>();
    a->name = std::move(name);
    a->text = std::move(text);
    return a;
}

// The player-level table of the examples: 5, 10 and 15 stars.
inline std::shared_ptr<engine::TextAsset> shortTable() {
    return textAsset("LevelData", R"({"data":[{"Id":0,"Exp":5},{"Id":1,"Exp":10},{"Id":2,"Exp":15}]})");
}

class DataManagerTest : public testing_support::EngineTest {
protected:
    // The store's HUD, when the test asks for one.
    struct Hud {
        engine::Text* gem = nullptr;
        engine::Text* progress = nullptr;
        engine::Text* levelText = nullptr;
        engine::Transform* badge = nullptr;
        engine::Slider* bar = nullptr;
        engine::GameObject* gemEff = nullptr;
    };

    // A store built the way a scene builds it: fields first, then its creation step.
    DataManager* makeStore(const std::function<void(DataManager&)>& setup = {}, bool withHud = false) {
        // Scenes register the prop and cleaning-item templates before any store is made.
        static const bool registered = (scenes::registerPropTemplates(), scenes::registerCleanerTemplates(), true);
        (void)registered;
        auto* go = engine::GameObject::create("DataManager");
        go->setActive(false);
        auto* store = go->addComponent<DataManager>();
        store->dataFile = engine::Resources::loadText("HomeData/LevelData");
        store->roomDataFile = engine::Resources::loadText("HomeData/RoomData");
        store->propData = textAsset("PropData", "");
        if (withHud) attachHud(*store);
        if (setup) setup(*store);
        go->setActive(true);
        return store;
    }

    void attachHud(DataManager& store) {
        auto label = [](const char* name, engine::Transform* parent) {
            auto* o = engine::GameObject::create(name);
            if (parent) o->transform()->setParent(parent, false);
            return o->addComponent<engine::Text>();
        };
        auto* badge = engine::GameObject::create("LevelBadge");
        hud.badge = badge->transform();
        hud.levelText = label("Level", hud.badge);
        hud.gem = label("Gem", nullptr);
        hud.progress = label("Progress", nullptr);
        hud.bar = engine::GameObject::create("StarBar")->addComponent<engine::Slider>();
        hud.gemEff = engine::GameObject::create("GemEffect");
        hud.gemEff->setActive(false);
        store.levelText = hud.levelText;
        store.gem = hud.gem;
        store.progress = hud.progress;
        store.starProgress = hud.bar;
        store.gemEff = hud.gemEff;
    }

    Hud hud;
};

}  // namespace data_manager_test
