#pragma once

#include <atomic>

// Set by the program's start-up when it runs as a screen saver only (no main
// window): leaving screen-saver mode then ends the program.
extern std::atomic<bool> ScreensaverOnlyProcess;
