// The main character's keyboard controller slot; it has no behaviour.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"

class PCKeypoardControler : public EventIDDestroierAndRecorder {};
