#include "ApplicationLog.h"
#include "CLogListener.h"
#include "CrashReporting.h"
#include "LMApplication.h"
#include "ProgramVersionNote.h"
#include "TerminationSignalWatcher.h"

#include <QDebug>

// The version the updater compares published builds against.
LUMERANT_PROGRAM_VERSION_NOTE(1, 6, 0, 539);

int main(int argc, char** argv)
{
    // A request to end the program waits while it starts or ends its crash
    // handler (see TerminationSignalWatcher); released, a held one ends it then.
    TerminationSignalWatcher::HoldSignals();
    StartCrashHandler();
    CLogListener::s_Callback = &ForwardEngineLogLine;
    const int exitCode = g_Application.Run(argc, argv);
    qDebug() << CurrentTimeString() << "Lumerant finished with code" << exitCode;
    StopCrashHandler();
    TerminationSignalWatcher::ReleaseSignals();
    return exitCode;
}
