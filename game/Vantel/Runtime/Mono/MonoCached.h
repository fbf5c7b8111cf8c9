#pragma once
// The Vantel build's cached-component base.

#include "Korbit/Runtime/Mono/MonoCached.h"

namespace Vantel {
using MonoCached = framework::MonoCached<framework::VantelBuild>;
}
