#pragma once

// Begins SDL's start on a thread of its own: loading the library and opening
// its display connection take a while, and the rest of start-up (the
// application object among it) goes on meanwhile until InitSDL takes the
// result. Call once, first thing in the process, before any other thread or
// Xlib call: it makes Xlib thread-safe, puts in an X error handler that
// ignores errors (as Qt's does), and sets the user's locale (LC_ALL from the
// environment, as Qt does) for the whole process.
void StartSDL();

// Starts SDL's video subsystem on the X display, or takes the start StartSDL
// began; then the power manager and the X server's saver setting. False (and
// logged) when no display can be used.
bool InitSDL();
