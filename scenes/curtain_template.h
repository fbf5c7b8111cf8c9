#pragma once
// The loading curtain of the home game's mode scenes, with generated art for every LoadingType.

#include "_Scripts/Data/Enums.h"

namespace Zet {
class SceneLoading;
}

namespace scenes {

// Call in a mode scene's builder (with its event hub): adds the curtain over everything and the
// scene's SceneLoading, which lifts it with the art of `scene` when the scene is created.
Zet::SceneLoading* addSceneCurtain(Zet::LoadingType scene);

}  // namespace scenes
