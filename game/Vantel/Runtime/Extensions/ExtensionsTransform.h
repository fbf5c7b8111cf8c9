#pragma once
// Transform conveniences of the Vantel build: the same family as the Korbit build.

#include "Korbit/Runtime/Extensions/ExtensionsTransform.h"

namespace Vantel {
namespace ExtensionsTransform = ::framework::ExtensionsTransform;
}
