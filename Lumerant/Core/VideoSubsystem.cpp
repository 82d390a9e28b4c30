#include "VideoSubsystem.h"

#include "ScreenSaverState.h"
#include "Settings.h"
#include "WinPowerManager.h"

#include <SdlLibrary.h>

#include <QDebug>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <deque>
#include <future>
#include <optional>
#include <string>
#include <vector>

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

// libX11 reads the locale's whole compose table (thousands of lines) when
// SDL's keyboard start opens its input method, beside Qt's start on the main
// thread. SDL takes no text in this program (scene windows take keys only),
// so its input method gets an empty table instead. Qt's own compose input
// reads the variable at the first key in one of its windows, and programs we
// start inherit it: the user's value is back as soon as SDL's start is done.
const char* const kComposeFileVariable = "XCOMPOSEFILE";

// The start StartSDL began, until InitSDL takes it; a start nobody took is
// waited for when the process ends.
struct EarlyStart
{
    std::future<SdlStart> running;
    std::optional<SdlStart> finished;
    // Whether XCOMPOSEFILE points at an empty table until the start is done.
    bool composeTableEmptied = false;
    // XCOMPOSEFILE as the user set it; none when it was not set.
    std::optional<std::string> usersComposeFile;
};

EarlyStart& Early()
{
    static EarlyStart start;
    return start;
}

// A session without a bus gets one from the first connection to it (SDL's
// start makes one), and that bus and every service it starts for the rest of
// the session would inherit the empty table: there SDL reads the user's. The
// bus library takes the address from the environment, else the socket "bus"
// in the user's runtime folder, else starts a bus.
bool SessionBusRuns()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat bus;
    return runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode);
}

// Points XCOMPOSEFILE at an empty table while this is the only thread; the
// user's value, none when it was not set. A variable new to the process goes
// into an environment array of our own, never freed: glibc copies that array
// for the next variable added (Qt's platform fallback, while SDL's thread
// reads the environment), where its own would be reallocated and the old one
// freed under the readers.
std::optional<std::string> EmptyComposeTable()
{
    if (const char* users = std::getenv(kComposeFileVariable))
    {
        std::string value = users;
        setenv(kComposeFileVariable, "/dev/null", 1);
        return value;
    }
    // Every array made stays reachable for the life of the process (no
    // destructor runs at exit while something may still read the environment).
    static auto* const arrays = new std::deque<std::vector<char*>>;
    std::vector<char*>& environment = arrays->emplace_back();
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(const_cast<char*>("XCOMPOSEFILE=/dev/null"));
    environment.push_back(nullptr);
    environ = environment.data();
    return std::nullopt;
}

// Other threads run by now and may read the environment meanwhile. glibc
// changes an existing variable's entry in place and never moves the array
// for it; removing ours (appended last, before any thread) moves only the
// few entries set after it.
void PutBackUsersComposeFile(const std::optional<std::string>& value)
{
    if (value)
        setenv(kComposeFileVariable, value->c_str(), 1);
    else
        unsetenv(kComposeFileVariable);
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
    EarlyStart& early = Early();
    early.composeTableEmptied = SessionBusRuns();
    if (early.composeTableEmptied)
        early.usersComposeFile = EmptyComposeTable();
    early.running = std::async(std::launch::async, StartVideo);
}

void FinishSDLStart()
{
    EarlyStart& early = Early();
    if (!early.running.valid())
        return;
    early.finished = early.running.get();
    if (early.composeTableEmptied)
        PutBackUsersComposeFile(early.usersComposeFile);
}

bool InitSDL()
{
    FinishSDLStart();
    std::optional<SdlStart>& finished = Early().finished;
    const SdlStart start = finished ? *finished : StartVideo();
    finished.reset();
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
