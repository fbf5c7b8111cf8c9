/*
 * Tests the pressing pointer by its id; an empty item handle ignores the press.
 */
#include "_Scripts/UI/Box.h"

#include "_Scripts/UI/GetItemByTime.h"
#include "engine/input/event_system.h"

void Box::onPointerDown(engine::PointerEventData& e) {
    if (engine::EventSystem::current().isPointerOverUI(e.pointerId)) return;
    if (item) item->OpenCaseLootBox();
}
