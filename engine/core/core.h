#pragma once
// Everything of the engine core in one include.

#include "engine/core/app.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
