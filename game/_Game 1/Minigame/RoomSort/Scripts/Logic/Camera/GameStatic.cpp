/*
 * The handle lives in the engine's per-run record and is returned by reference, so the writer and
 * the readers share one slot.
 */
#include "_Game 1/Minigame/RoomSort/Scripts/Logic/Camera/GameStatic.h"

#include "engine/core/engine.h"

namespace Game {

namespace {
struct GameStatics {
    engine::Handle<engine::Camera> camera;
};
}  // namespace

engine::Handle<engine::Camera>& GameStatic::Camera() { return engine::Engine::current().perRun<GameStatics>().camera; }

}  // namespace Game
