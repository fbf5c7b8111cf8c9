#pragma once
// The Vantel build's log wrappers.

#include "Korbit/Runtime/Diagnostics/CDebug.h"

namespace Vantel {
using LDebug = framework::Debug<framework::VantelBuild>;
}
