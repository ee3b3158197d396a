// The catalogue of every event payload, reached as EventDefine::E_X. Include the area header alone
// (EventDefineApp.h, EventDefineCombat.h, EventDefineProgress.h) where one area is all a file needs.
#pragma once

#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventDefineProgress.h"
