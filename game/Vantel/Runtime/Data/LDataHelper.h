#pragma once
// The Vantel build's block file store, in the folder "Vantel"; it leaves the settings store alone.

#include "Korbit/Runtime/Data/CDataHelper.h"

namespace Vantel {
using LDataHelper = framework::DataHelper<framework::VantelBuild>;
}
