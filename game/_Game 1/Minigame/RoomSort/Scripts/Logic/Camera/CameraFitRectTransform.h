#pragma once
// Fits the gameplay camera so a world box fills the start rectangle: the framework's orthographic
// fit, at once or animated.

#include "Korbit/Runtime/Utilities/Camera/CameraOrthographicFitRectTransform.h"

namespace Game::RoomSort {

class CameraFitRectTransform : public Korbit::CameraOrthographicFitRectTransform {};

}  // namespace Game::RoomSort
