#pragma once
// The game's scene list and start-up hooks, in build order.

namespace engine {
class Engine;
}

namespace scenes {

// Registers every scene of the build list and the start hooks with the engine.
void registerAll(engine::Engine& engine);

}  // namespace scenes
