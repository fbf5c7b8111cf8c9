#pragma once
// Marks the classes that travel on a build's static bus.

#include "Korbit/Runtime/Core/FrameworkBuild.h"

namespace framework {

template <Build B>
struct IEvent {};

}  // namespace framework

namespace Korbit {
using IEvent = framework::IEvent<framework::KorbitBuild>;
}
