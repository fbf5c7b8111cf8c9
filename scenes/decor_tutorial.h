#pragma once
// The decoration scene's first-visit walk-through: its overlay, the pointing hand and the objects
// of the second walk-through.

namespace engine {
class RectTransform;
}
class DecorTutorial;

namespace scenes {

// Call last in the decoration scene's builder: the walk-through starts after the controller (which
// loads the placed props and reads "TutorialDecor") and after the tab bar's first click. Takes the
// "TopBar/Leave", "Tools/Save" and "Shop/Tabs" parts of `screen`.
DecorTutorial* addDecorTutorial(engine::RectTransform* screen);

}  // namespace scenes
