#pragma once
// The shared game layer's interface templates, registered by name for Game.FactoryPrefab.

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace scenes {

// Template names, as the shipped Game.FactoryPrefab asset gives them.
inline constexpr const char* kToastTemplate = "Game/UINotificationText";
inline constexpr const char* kAdsBreakPopupTemplate = "Game/AdsBreakPopup";
inline constexpr const char* kConfirmPopupTemplate = "Game/ConfirmPopup";

// The toast (a wide strip whose text part rises and fades), the ad-break popup (a dimmed screen
// with a short notice) and the yes/no confirm popup with its sound and haptics.
void registerGameUiTemplates();

// The toast's layout on root (a wide strip whose text part rises and fades): its rectangle, canvas
// group and moving part; gives the text for the toast component of the caller's build.
engine::Text* buildToastLayout(engine::GameObject& root);

}  // namespace scenes
