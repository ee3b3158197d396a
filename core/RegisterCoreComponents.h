// The component types and state behaviours of core/, one list for all its units, so content can name
// them. Calling a list again only registers the same types again.
#pragma once

void RegisterCoreComponents();

// Core's developer scripts, for development builds only.
void RegisterCoreDeveloperScripts();
