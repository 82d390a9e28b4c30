#pragma once

#include <cstdint>

struct SDL_Window;

// The host's window for one display (same index as the display).
struct DisplayWindowSlot
{
    SDL_Window* sdlWindow = nullptr;
    // The native (X11) window of the SDL window.
    unsigned long sysWindow = 0;
    uint64_t displayHandle = 0;
    bool active = false;
};
