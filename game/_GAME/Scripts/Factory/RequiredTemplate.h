#pragma once
// The template a prefab asset names, for the prefab assets of both framework builds.

#include <string>
#include <string_view>

#include "engine/core/template.h"

namespace Game {

// The template registered under the name; throws engine::NullReferenceError naming the asset
// when there is none.
engine::TemplateRef RequiredTemplate(std::string_view asset, const std::string& name);

}  // namespace Game
