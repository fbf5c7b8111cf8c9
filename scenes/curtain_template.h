#pragma once
// The loading curtain of the home game's mode scenes, with generated art for every LoadingType.

#include "_Scripts/Data/Enums.h"

namespace Zet {
class SceneLoading;
}

namespace scenes {

// Call in a mode scene's builder, beside its EventManager: the curtain and the SceneLoading that lifts it with the art of `scene`.
Zet::SceneLoading* addSceneCurtain(Zet::LoadingType scene);

// True while the scene's curtain is shown, lifting or lowering: it takes every touch meanwhile.
bool curtainCovers();

}  // namespace scenes
