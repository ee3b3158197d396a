// Registers every game component and state behaviour that content names, so that the static library's
// registrations are linked in. Called once at start-up, before the first scene is built.
#pragma once

void RegisterGameComponents();

// The developer scripts, for development builds (--dev) only.
void RegisterDeveloperScripts();
