#pragma once
// List conveniences of the Vantel build: the same family as the Korbit build.

#include "Korbit/Runtime/Extensions/ExtensionsList.h"

namespace Vantel {
namespace ExtensionsList = ::framework::ExtensionsList;
}
