/*
 * Creates the data store, the event hub and the audio controller as separate objects, in that
 * order. The store and the audio controller are filled in while their objects are inactive.
 */
#include "scenes/mode_scene.h"

#include <memory>

#include "_Scriptable/ModeDecorData.h"
#include "_Scripts/System/AudioController.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/EventManager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/resources/resources.h"

namespace scenes {

DataManager* addModeSceneServices() {
    auto* store = engine::GameObject::create("DataManager");
    // Kept inactive until the fields are set, so the store's start-up code finds its texts and
    // item list in place.
    store->setActive(false);
    auto* data = store->addComponent<DataManager>();
    data->dataFile = engine::Resources::loadText("HomeData/LevelData");
    data->roomDataFile = engine::Resources::loadText("HomeData/RoomData");
    // An empty asset rather than a null one.
    data->propData = std::make_shared<engine::TextAsset>();
    data->ItemDatabase = engine::Resources::loadAll<ModeDecorData>("Data/Decor");
    store->setActive(true);
    engine::GameObject::create("EventManager")->addComponent<EventManager>();

    auto* audio = engine::GameObject::create("AudioController");
    audio->setActive(false);
    auto* controller = audio->addComponent<AudioController>();
    controller->bgmSource = audio->addComponent<engine::AudioSource>();
    // Effects get a source on an object of their own, apart from the music source beside the
    // controller.
    controller->sfxSource = engine::GameObject::create("Sfx")->addComponent<engine::AudioSource>();
    audio->setActive(true);
    return data;
}

}  // namespace scenes
