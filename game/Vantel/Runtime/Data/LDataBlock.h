#pragma once
// The Vantel build's saved data block, hooked to the Vantel hub and clear-data event.

#include "Korbit/Runtime/Data/CDataBlock.h"
#include "Vantel/Runtime/Data/LDataBlockHelper.h"
#include "Vantel/Runtime/Data/LValue.h"
#include "Vantel/Runtime/Mono/MonoCallback.h"

namespace Vantel {
template <class T>
using LDataBlock = framework::DataBlock<framework::VantelBuild, T>;
}
