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

int LumerantMain(int argc, char** argv)
{
    // A request to end the program waits while it starts or ends its crash
    // handler (see TerminationSignalWatcher); released, a held one ends it then.
    TerminationSignalWatcher::HoldSignals();
    // Before SDL's start, which empties the compose table of programs started
    // while it runs: the handler's crash dialog takes the user's keys.
    StartCrashHandler();
    // SDL starts beside the crash handler, the application object and the
    // steps up to InitSDL, which waits for it. It changes the environment,
    // safe only while one thread runs: before the analytics record's thread.
    StartSDL();
    // The run's count goes to the settings (written through to the disk)
    // while the application object is made; the analytics set-up takes it.
    AnalyticsRunRecord::Begin(OrganizationName, ApplicationName);
    CLogListener::s_Callback = &ForwardEngineLogLine;
    const int exitCode = g_Application.Run(argc, argv);
    qDebug() << CurrentTimeString() << "Lumerant finished with code" << exitCode;
    StopCrashHandler();
    TerminationSignalWatcher::ReleaseSignals();
    return exitCode;
}
