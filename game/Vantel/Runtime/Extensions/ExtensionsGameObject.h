#pragma once
// Scene-object conveniences of the Vantel build: the same family as the Korbit build.

#include "Korbit/Runtime/Extensions/ExtensionsGameObject.h"

namespace Vantel {
namespace ExtensionsGameObject = ::framework::ExtensionsGameObject;
}
