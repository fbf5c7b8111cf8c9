#pragma once
// The Vantel build's observable value: a changed event only.

#include "Korbit/Runtime/Data/CValue.h"

namespace Vantel {
template <class T>
using LValue = framework::ObservableValue<framework::VantelBuild, T>;
}
