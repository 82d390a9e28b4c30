#pragma once

// Begins SDL's start on a thread of its own: loading the library and opening
// its display connection take a while, and the rest of start-up (the
// application object among it) goes on meanwhile until InitSDL takes the
// result. Call once, first thing in the process after the crash handler is
// started, before any other thread or Xlib call: it makes Xlib thread-safe,
// puts in an X error handler that ignores errors (as Qt's does), sets the
// user's locale (LC_ALL from the environment, as Qt does) for the whole
// process, and, where the session's bus runs already, points XCOMPOSEFILE at
// an empty table until the start is done (see FinishSDLStart): a program
// started meanwhile would inherit that.
void StartSDL();

// Waits for the start StartSDL began and puts the user's XCOMPOSEFILE back
// (as it was, or unset); InitSDL then takes the start's result. InitSDL does
// this itself: a start that may run another program or show a window of its
// own before InitSDL calls it first. Nothing when no start is pending.
void FinishSDLStart();

// Starts SDL's video subsystem on the X display, or takes the start StartSDL
// began; then the power manager and the X server's saver setting. False (and
// logged) when no display can be used.
bool InitSDL();
