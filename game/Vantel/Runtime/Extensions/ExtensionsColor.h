#pragma once
// Colour conveniences of the Vantel build: the same family as the Korbit build.

#include "Korbit/Runtime/Extensions/ExtensionsColor.h"

namespace Vantel {
namespace ExtensionsColor = ::framework::ExtensionsColor;
}
