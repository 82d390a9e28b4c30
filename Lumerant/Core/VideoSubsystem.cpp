#include "VideoSubsystem.h"

#include "ScreenSaverState.h"
#include "Settings.h"
#include "WinPowerManager.h"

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
    // The power manager notes the user's screen-saver setting when it starts
    // and puts it back when the process ends, so it must start before the
    // setting is changed below.
    WinPowerManager::Instance();
    // The X server's own screen saver runs only while the program leaves the
    // screen saver to the system.
    Settings* settings = Settings::Instance();
    const auto followOperationMode = [](int mode) { ScreenSaverState().SetSystemSaverEnabled(mode == 1); };
    followOperationMode(settings->GetOperationMode());
    QObject::connect(settings, &Settings::OperationModeChanged, settings, followOperationMode, Qt::DirectConnection);
    qDebug() << "InitSDL" << ":" << "Success.";
    return true;
}
