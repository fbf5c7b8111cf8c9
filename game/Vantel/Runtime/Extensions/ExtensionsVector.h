#pragma once
// Vector conveniences of the Vantel build: the same families as the Korbit build.

#include "Korbit/Runtime/Extensions/ExtensionsVector.h"

namespace Vantel {
namespace ExtensionsVector2 = ::framework::ExtensionsVector2;
namespace ExtensionsVector2Int = ::framework::ExtensionsVector2Int;
namespace ExtensionsVector3 = ::framework::ExtensionsVector3;
}  // namespace Vantel
