#include "SdlLibrary.h"

#include <RuntimeLibrary.h>

#include <SDL_syswm.h>

#include <type_traits>

static_assert(std::is_same_v<decltype(SdlLibrary::GetWindowWMInfo), decltype(&SDL_GetWindowWMInfo)>);

namespace
{
bool BindAll(void* library, SdlLibrary& sdl)
{
    using RuntimeLibrary::Bind;
    return Bind(library, "SDL_SetHint", sdl.SetHint) && Bind(library, "SDL_Init", sdl.Init) &&
           Bind(library, "SDL_InitSubSystem", sdl.InitSubSystem) && Bind(library, "SDL_WasInit", sdl.WasInit) &&
           Bind(library, "SDL_GetError", sdl.GetError) && Bind(library, "SDL_EventState", sdl.EventState) &&
           Bind(library, "SDL_PollEvent", sdl.PollEvent) &&
           Bind(library, "SDL_GetNumVideoDisplays", sdl.GetNumVideoDisplays) &&
           Bind(library, "SDL_GetDisplayBounds", sdl.GetDisplayBounds) &&
           Bind(library, "SDL_GetDisplayName", sdl.GetDisplayName) &&
           Bind(library, "SDL_GetDisplayDPI", sdl.GetDisplayDPI) && Bind(library, "SDL_CreateWindow", sdl.CreateWindow) &&
           Bind(library, "SDL_GetWindowWMInfo", sdl.GetWindowWMInfo) &&
           Bind(library, "SDL_DestroyWindow", sdl.DestroyWindow) && Bind(library, "SDL_ShowWindow", sdl.ShowWindow) &&
           Bind(library, "SDL_HideWindow", sdl.HideWindow);
}
}

const SdlLibrary* Sdl()
{
    return RuntimeLibrary::Load<SdlLibrary>("libSDL2-2.0.so.0", BindAll);
}
