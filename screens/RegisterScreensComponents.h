// The component types of screens/ (the shell's panels), so content can name them. Calling it again
// only registers the same types again.
#pragma once

void RegisterScreensComponents();
// The developer panels' types, registered only in a development run.
void RegisterScreensDeveloperScripts();
