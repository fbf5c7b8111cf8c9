#pragma once
// Orthographic camera sizing of the Vantel build, which names the family ExtensionsCamera; it has
// no perspective family.

#include "Korbit/Runtime/Extensions/ExtensionsCamera.h"

namespace Vantel {
namespace ExtensionsCamera = ::framework::ExtensionsCameraOrthographic;
}
