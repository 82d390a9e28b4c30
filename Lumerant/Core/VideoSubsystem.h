#pragma once

// Begins SDL's start on a thread of its own: loading the library and opening
// its display connection take a while, and the rest of start-up goes on
// meanwhile until InitSDL takes the result. Call once, after the application
// object exists (SDL sets the process's locale for a moment as it starts).
void StartSDL();

// Starts SDL's video subsystem on the X display, or takes the start StartSDL
// began; then the power manager and the X server's saver setting. False (and
// logged) when no display can be used.
bool InitSDL();
