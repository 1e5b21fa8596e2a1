#pragma once
// Everything of the engine core in one include.
#include "engine/core/animation_curve.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
