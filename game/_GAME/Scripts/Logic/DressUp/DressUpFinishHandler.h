#pragma once
// A dress-up scene component kept for the scene's layout; it does nothing.

#include "Vantel/Runtime/Mono/MonoCached.h"

namespace Game {

class DressUpFinishHandler : public Vantel::MonoCached {};

}  // namespace Game
