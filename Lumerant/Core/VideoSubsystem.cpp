#include "VideoSubsystem.h"

#include <QDebug>

#include <SDL.h>

bool InitSDL()
{
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Scene windows are X11 windows; no other video driver may stand in.
    // The environment variable SDL_VIDEODRIVER still takes precedence.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        qDebug() << "InitSDL" << ":" << "SDL_Init(SDL_INIT_VIDEO) failed." << SDL_GetError();
        return false;
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    qDebug() << "InitSDL" << ":" << "Success.";
    return true;
}
