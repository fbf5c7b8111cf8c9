#pragma once
// 2D body conveniences of the Vantel build: the same family as the Korbit build.

#include "Korbit/Runtime/Extensions/ExtensionsRigidbody2D.h"

namespace Vantel {
namespace ExtensionsRigidbody2D = ::framework::ExtensionsRigidbody2D;
}
