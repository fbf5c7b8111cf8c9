#pragma once
// The home game's scripted play-through, in playing order.

#include "scenes/play/play_through.h"

namespace scenes {

// Every step from the splash on. Each step starts where the one before it ended.
PlayRoute homeRoute();

}  // namespace scenes
