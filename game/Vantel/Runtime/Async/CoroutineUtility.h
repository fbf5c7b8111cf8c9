#pragma once
// The Vantel build's static routine front.

#include "Korbit/Runtime/Async/CoroutineUtility.h"
#include "Vantel/Runtime/Async/CoroutineGlobal.h"

namespace Vantel {
using CoroutineUtility = framework::CoroutineUtility<framework::VantelBuild>;
}
