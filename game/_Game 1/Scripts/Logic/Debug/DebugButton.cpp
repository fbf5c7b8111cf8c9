/*
 * Locks the debug buttons as they are created and carries out their clicks. Toggles go through the
 * virtual isOn pair, so the same click and colour code serves a stored flag or a DataMaster
 * switch.
 */
#include "_Game 1/Scripts/Logic/Debug/DebugButton.h"

#include <charconv>
#include <string>

#include "Korbit/Runtime/Data/CDataBlockHelper.h"
#include "engine/core/app.h"
#include "engine/ui/image.h"

namespace Game {

void DebugButton::OnCreated() {
    UIButtonBase::OnCreated();
    // An override of OnCreated has to call this one to keep the lock, as DebugToggle does.
    button()->setInteractable(false);
}

void DebugButtonClearData::Button_OnClick() {
    DebugButton::Button_OnClick();
    // Dropping the loaded blocks first keeps the quit's save from writing the old values back.
    Korbit::CDataBlockHelper::ClearDeviceData();
    engine::Application::quit();
}

void DebugButtonGoToLevel::Button_OnClick() {
    DebugButton::Button_OnClick();
    if (!_ipfLevel) return;
    const std::string& text = _ipfLevel->text();
    int level = 0;
    (void)std::from_chars(text.data(), text.data() + text.size(), level);
}

void DebugToggle::OnCreated() {
    DebugButton::OnCreated();
    // Shows the current state at once, before any click.
    UpdateUI();
}

void DebugToggle::UpdateUI() {
    if (auto* image = button()->getComponent<engine::Image>())
        image->setColor(isOn() ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
}

void DebugToggle::Button_OnClick() {
    DebugButton::Button_OnClick();
    // The inner call reads and the outer one writes; the colour is updated afterwards because
    // UpdateUI reads the state again.
    isOn(!isOn());
    UpdateUI();
}

}  // namespace Game
