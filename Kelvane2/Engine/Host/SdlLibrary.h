#pragma once

#include <SDL.h>

// Declared here without SDL_syswm.h: the X headers it brings define names
// (None, Status, KeyPress) that Qt code including this header uses.
struct SDL_SysWMinfo;

// SDL, the video and input library of the display windows, is loaded when it
// is first used, not when the program starts: it brings some thirty
// libraries of its own (sound servers, codecs, Wayland) that the program
// needs none of before it shows a scene. The entry points the engine and the
// program call, bound once.
struct SdlLibrary
{
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_Init) Init;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_WasInit) WasInit;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_EventState) EventState;
    decltype(&SDL_PollEvent) PollEvent;
    decltype(&SDL_GetNumVideoDisplays) GetNumVideoDisplays;
    decltype(&SDL_GetDisplayBounds) GetDisplayBounds;
    decltype(&SDL_GetDisplayName) GetDisplayName;
    decltype(&SDL_GetDisplayDPI) GetDisplayDPI;
    decltype(&SDL_CreateWindow) CreateWindow;
    SDL_bool(SDLCALL* GetWindowWMInfo)(SDL_Window* window, SDL_SysWMinfo* info);
    decltype(&SDL_DestroyWindow) DestroyWindow;
    decltype(&SDL_ShowWindow) ShowWindow;
    decltype(&SDL_HideWindow) HideWindow;
};

// The library, loaded and bound on the first call (see RuntimeLibrary::Load);
// null when it is missing or lacks an entry point.
const SdlLibrary* Sdl();
