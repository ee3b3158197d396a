// The component types of meta/ (the lobby progression: the story pad so far), so content can name them.
// Calling it again only registers the same types again.
#pragma once

void RegisterMetaComponents();
