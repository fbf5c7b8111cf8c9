#pragma once
// Reaching an object's life block without the full object header.

#include <memory>

#include "engine/core/handle.h"

namespace engine {
class Object;
const std::shared_ptr<Life>& lifeOf(const Object* object);
}  // namespace engine
