#pragma once
// Conveniences on colours.

#include "engine/core/math.h"

namespace framework::ExtensionsColor {
// The sum of the four channels.
inline float Magnitude(engine::Color c) { return c.r + c.g + c.b + c.a; }
}  // namespace framework::ExtensionsColor

namespace Korbit {
namespace ExtensionsColor = framework::ExtensionsColor;
}  // namespace Korbit
