/*
 * Shows the button only while its room is next in line, and opens that room after a rewarded ad.
 * With "Open Room" at 1, only the button with roomid 2 is active.
 */
#include "_Scripts/System/OpenRoomBtn.h"

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_Scripts/System/EventManager.h"
#include "_Scripts/System/MainManager.h"
#include "engine/core/handle.h"
#include "engine/input/event_system.h"
#include "engine/store/prefs.h"

void OpenRoomBtn::start() {
    if (EventManager* hub = EventManager::instance()) hub->openRoom.add(this, &OpenRoomBtn::Init);
    Init();
}

void OpenRoomBtn::Init() { gameObject()->setActive(engine::Prefs::getInt("Open Room") + 1 == roomid); }

void OpenRoomBtn::OnPress() {
    if (engine::EventSystem::current().isPointerOverUI()) return;
    // The ad ends later, when the button may be gone, so the callback tests a handle.
    engine::Handle<OpenRoomBtn> self = this;
    Game::AdsHelper::ShowRewarded(
        [self](bool rewarded) {
            if (!rewarded || !self) return;
            // Both values are stored before ChangeRoom(), which reads "Start Building" to decide
            // on the reveal.
            engine::Prefs::setInt("Start Building", 1);
            engine::Prefs::setInt("Open Room", self->roomid);
            if (MainManager* manager = MainManager::instance()) manager->ChangeRoom(self->roomid);
            self->gameObject()->setActive(false);
            if (EventManager* hub = EventManager::instance()) hub->OpenRoom();
        },
        "Menu_InMap_BtnOpenRoom");
}
