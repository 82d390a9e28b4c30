#pragma once

// Starts SDL's video subsystem on the X display; false (and logged) when no
// display can be used.
bool InitSDL();
