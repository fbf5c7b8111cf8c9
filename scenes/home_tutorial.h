#pragma once
// The home scene's first-run tutorial: its controller, the level, decoration and puzzle chat
// boxes, the hint hands and the mode buttons of the home menu that the tutorial's flows switch.

#include <string_view>

namespace engine {
class RectTransform;
}
class TutorialController;

namespace scenes {

// The tutorial's chat texts, one list per box; entry 0 is replaced by a translated term.
inline constexpr std::string_view kTutorialChats = "HomeData/TutorialChat";

// Call at the end of the home scene's builder, once the house, the avatar and the menu bar
// "MenuBar" of `screen` exist: adds the level, puzzle and second decoration buttons to the bar
// and takes its "Decor" button.
TutorialController* addHomeTutorial(engine::RectTransform* screen);

}  // namespace scenes
