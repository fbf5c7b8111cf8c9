#pragma once
// Array conveniences of the Vantel build: the same family as the Korbit build.

#include "Korbit/Runtime/Extensions/ExtensionsArray.h"

namespace Vantel {
namespace ExtensionsArray = ::framework::ExtensionsArray;
}
