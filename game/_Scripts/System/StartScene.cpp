/*
 * Switches the linked loading object on; an empty handle makes Load do nothing.
 */
#include "_Scripts/System/StartScene.h"

void StartScene::Load() {
    if (engine::GameObject* object = loading.get()) object->setActive(true);
}
