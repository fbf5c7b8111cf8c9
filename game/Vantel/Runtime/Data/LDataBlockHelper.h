#pragma once
// The Vantel build's clear-data switch.

#include "Korbit/Runtime/Data/CDataBlockHelper.h"
#include "Vantel/Runtime/Data/LDataHelper.h"

namespace Vantel {
using LDataBlockHelper = framework::DataBlockHelper<framework::VantelBuild>;
}
