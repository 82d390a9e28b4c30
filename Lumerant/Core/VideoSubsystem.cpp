#include "VideoSubsystem.h"

#include "ScreenSaverState.h"
#include "Settings.h"
#include "WinPowerManager.h"

#include <SdlLibrary.h>

#include <QDebug>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <clocale>
#include <future>
#include <string>

namespace
{
struct SdlStart
{
    bool started = false;
    // SDL's error (or the loader's), taken on the thread that started SDL.
    std::string error;
};

SdlStart StartVideo()
{
    const SdlLibrary* sdl = Sdl();
    if (!sdl)
    {
        const char* error = dlerror();
        return {false, error ? error : ""};
    }
    sdl->SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Scene windows are X11 windows; no other video driver may stand in.
    // The environment variable SDL_VIDEODRIVER still takes precedence.
    sdl->SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Termination signals are the program's own (TerminationSignalWatcher).
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->Init(SDL_INIT_VIDEO) != 0)
        return {false, sdl->GetError()};
    sdl->EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return {true, std::string()};
}

// X errors never end the program: Qt's handler, put in as the application
// object is made, ignores them. SDL's start puts in handlers of its own and
// puts back those it found, on its thread while Qt makes its connection on
// the main one, so it may put its own back over Qt's; this one, in place
// before either, is where SDL's then end.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The start StartSDL began, until InitSDL takes it; a start nobody took is
// waited for when the process ends.
std::future<SdlStart>& PendingStart()
{
    static std::future<SdlStart> start;
    return start;
}
}

void StartSDL()
{
    // SDL opens its display connection on its thread while Qt opens its own
    // on the main one.
    XInitThreads();
    XSetErrorHandler(IgnoreXError);
    // SDL's X11 start sets the user's locale for a moment and then puts back
    // the one it found; Qt's application object sets the user's locale once.
    // Set here, before either, every one of them sets the same locale, and SDL
    // cannot put a start's "C" back over the one Qt set meanwhile.
    std::setlocale(LC_ALL, "");
    PendingStart() = std::async(std::launch::async, StartVideo);
}

bool InitSDL()
{
    std::future<SdlStart>& pending = PendingStart();
    const SdlStart start = pending.valid() ? pending.get() : StartVideo();
    if (!start.started)
    {
        qDebug() << "InitSDL" << ":" << "SDL_Init(SDL_INIT_VIDEO) failed." << start.error.c_str();
        return false;
    }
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
