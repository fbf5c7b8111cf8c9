#pragma once
// The mini-game template's scene data: its toast and debug popup (named by the Korbit
// Game.FactoryPrefab asset), the host's menu button, and the host itself, which no scene of the
// build list holds.

namespace engine {
class GameObject;
}  // namespace engine

namespace scenes {

// Template names, as the shipped Korbit Game.FactoryPrefab asset gives them.
inline constexpr const char* kKorbitToastTemplate = "Korbit/Game/UINotificationText";
inline constexpr const char* kDebugPopupTemplate = "Korbit/Game/DebugPopup";
// A menu button: an icon image with a UIButtonMinigame and the click sound.
inline constexpr const char* kMinigameButtonTemplate = "Game/MinigameButton";

void registerMinigameTemplates();

// The host in the active scene: the menu's canvas (Home, kept across scene loads, with a vertical
// list of buttons made from FactoryMinigame), the menu's camera, the in-game overlay's canvas with
// its home button, and the Game.GameManager that runs the chosen mini-game. Gives Home's object.
engine::GameObject* buildMinigameHost();

}  // namespace scenes
