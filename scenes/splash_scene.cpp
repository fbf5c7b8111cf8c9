/*
 * Fills the scene with two separate objects, each made for one SDK component, and sets the
 * splash's timeLoading to 3.
 */
#include "scenes/splash_scene.h"

#include "VeltoSdk/VeltoSdk/SplashScene.h"
#include "VeltoSdk/VeltoSdk/VeltoSdkLog.h"
#include "engine/core/core.h"

namespace scenes {

void buildSplashScene() {
    engine::GameObject::create("SplashScene")->addComponent<Velto::SplashScene>()->timeLoading = 3.0f;
    engine::GameObject::create("VeltoSdkLog")->addComponent<Velto::VeltoSdkLog>();
}

}  // namespace scenes
