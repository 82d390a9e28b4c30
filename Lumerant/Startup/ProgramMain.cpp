#include "ProgramMain.h"

#include "AnalyticsRunRecord.h"
#include "AppConstants.h"
#include "ApplicationLog.h"
#include "CLogListener.h"
#include "CrashReporting.h"
#include "LMApplication.h"
#include "TerminationSignalWatcher.h"
#include "VideoSubsystem.h"

#include <QDebug>

#include <cstdio>
#include <cstdlib>

int LumerantMain(int argc, char** argv)
{
    // A request to end the program waits while it starts or ends its crash
    // handler (see TerminationSignalWatcher); released, a held one ends it then.
    TerminationSignalWatcher::HoldSignals();
    // SDL starts beside the crash handler, the application object and the
    // steps up to InitSDL, which waits for it.
    StartSDL();
    // The run's count goes to the settings (written through to the disk)
    // while the application object is made; the analytics set-up takes it.
    AnalyticsRunRecord::Begin(OrganizationName, ApplicationName);
    StartCrashHandler();
    CLogListener::s_Callback = &ForwardEngineLogLine;
    const int exitCode = g_Application.Run(argc, argv);
    qDebug() << CurrentTimeString() << "Lumerant finished with code" << exitCode;
    StopCrashHandler();
    TerminationSignalWatcher::ReleaseSignals();
    if (g_Application.EndedBeforeEventLoop())
    {
        // Such a start made no window and holds nothing the destructors would
        // still write: the log writes each line through, every settings
        // object wrote its changes as it went, and the power manager puts the
        // user's screen saver back on a quick exit too. The tear-down of Qt
        // (which loads the font configuration only to free it) and of the
        // statics is left to the process's end.
        std::fflush(nullptr);
        std::quick_exit(exitCode);
    }
    return exitCode;
}
