// Registers every game component type and state behaviour, by calling each layer's own list in layer
// order. Called at start-up, before the first scene is built; calling it again is harmless.
#pragma once

void RegisterGameComponents();

// The developer scripts, for development builds (--dev) only.
void RegisterDeveloperScripts();
