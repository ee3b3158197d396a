// Keeps the header compiling on its own.
#include "core/events/EventDefineApp.h"
