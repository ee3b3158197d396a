// The tuning values in force: the loaded tuning component, or its authored defaults while none is loaded
// (tests, tools, the first frames of a scene).
#pragma once

#include "core/data/PublicConst.h"

const PublicConst& TuningValues();
