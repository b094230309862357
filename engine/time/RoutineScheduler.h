#pragma once
// Moved to engine/core: the object model's behaviours own routines and timed callbacks, and both
// measure the clocks. Kept so existing includes still build.
#include "engine/core/RoutineScheduler.h"
