#pragma once
// The cleaning level's win screen: the screenshot, the stars, the reward labels, the two claims and
// the three reward reels (free props, free costume, props behind an ad).

namespace engine {
class RectTransform;
}
class CleanCanvasManager;
class CleanManager;

namespace scenes {

// Built hidden under the screen canvas; the star count shows it.
void buildCleanerWin(engine::RectTransform* screen, CleanManager& manager, CleanCanvasManager& canvas);

}  // namespace scenes
