#pragma once
// The Vantel build's cached text holder.

#include "Korbit/Runtime/Utilities/UI/UITextBase.h"

namespace Vantel {
using UITextBase = framework::UITextBase<framework::VantelBuild>;
}  // namespace Vantel
