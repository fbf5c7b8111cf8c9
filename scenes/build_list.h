#pragma once
// The game's scene list and start-up hooks, in build order.

#include <string_view>

namespace engine {
class Engine;
}

namespace scenes {

// Registers every scene of the build list and the start hooks with the engine. A scene named in
// afterSplash moves to build index 1, so the splash leads to it.
void registerAll(engine::Engine& engine, std::string_view afterSplash = {});

}  // namespace scenes
