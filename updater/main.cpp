#include "InitLog.h"
#include "LMUpdater.h"
#include "Log.h"

#include <csignal>

namespace
{
LMUpdater* g_updater = nullptr;

void OnQuitSignal(int)
{
    if (g_updater)
        g_updater->RequestQuit();
}
}

// The updater has no switches; it runs until it is told to stop (SIGTERM,
// SIGINT, or SIGHUP when the session ends).
int main()
{
    InitLog();
    Log::Instance().Write(Log::Info, "Updater started.");
    {
        LMUpdater updater;
        g_updater = &updater;
        struct sigaction action = {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            sigaction(signal, &action, nullptr);
        updater.Run();
        g_updater = nullptr;
    }
    Log::Instance().Write(Log::Info, "Shut down.");
    return 0;
}
