/*
 * Runs the base click step first, then asks the scene helper to load an index or reload.
 */
#include "Korbit/Runtime/Utilities/UI/UIButtonLoadScene.h"

#include "Korbit/Runtime/Utilities/Scene/SceneLoader.h"

namespace Korbit {

void UIButtonLoadScene::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    SceneLoaderHelper::Load(_sceneIndex);
}

void UIButtonReloadScene::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    SceneLoaderHelper::Reload();
}

}  // namespace Korbit
