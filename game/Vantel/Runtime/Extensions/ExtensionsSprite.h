#pragma once
// Sprite conveniences of the Vantel build: the same family as the Korbit build.

#include "Korbit/Runtime/Extensions/ExtensionsSprite.h"

namespace Vantel {
namespace ExtensionsSprite = ::framework::ExtensionsSprite;
}
