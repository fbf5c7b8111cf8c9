#pragma once
// A small scene that exercises the lifecycle until the game's own scenes take its place.

namespace scenes {
void buildDemoScene();
}
