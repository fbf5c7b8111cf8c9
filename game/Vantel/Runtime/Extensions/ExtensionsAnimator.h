#pragma once
// Animator conveniences of the Vantel build: the same family as the Korbit build.

#include "Korbit/Runtime/Extensions/ExtensionsAnimator.h"

namespace Vantel {
namespace ExtensionsAnimator = ::framework::ExtensionsAnimator;
}
