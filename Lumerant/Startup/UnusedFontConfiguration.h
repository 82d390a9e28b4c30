#pragma once

// Called before the application object of a start that drew no text goes:
// Qt's clean-up frees the font configuration it takes as current, and one
// never loaded would be read whole from the user's configuration files only
// to be freed (10-20 ms). An empty configuration is made current instead; a
// loaded one is freed here, as Qt would.
void ReleaseUnusedFontConfiguration();
