#pragma once

class DataManager;

namespace scenes {

// The per-scene services every home-game mode scene carries: the data store over the designer
// data, the event hub and the audio controller. Returns the data store.
DataManager* addModeSceneServices();

}  // namespace scenes
