#include "scenes/placeholder_scene.h"

#include "engine/core/core.h"

namespace scenes {
namespace {

// Says that the splash has handed over.
class PlaceholderGreeter : public engine::Component {
public:
    void start() override { engine::Log::info("placeholder scene: loaded after the splash"); }
};

}  // namespace

void buildPlaceholderScene() { engine::GameObject::create("Placeholder")->addComponent<PlaceholderGreeter>(); }

}  // namespace scenes
