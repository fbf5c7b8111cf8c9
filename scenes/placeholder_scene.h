#pragma once
// Stands at build index 1 until the home game's boot scene takes its place.

namespace scenes {
void buildPlaceholderScene();
}
