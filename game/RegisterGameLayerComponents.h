// The component types of game/, so content can name them. Calling it again only registers the same
// types again.
#pragma once

void RegisterGameLayerComponents();

// The game layer's developer scripts, for development builds only.
void RegisterGameLayerDeveloperScripts();
