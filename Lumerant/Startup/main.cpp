#include "ApplicationLog.h"
#include "CLogListener.h"
#include "CrashReporting.h"
#include "LMApplication.h"
#include "ProgramVersionNote.h"

#include <QDebug>

// The version the updater compares published builds against.
LUMERANT_PROGRAM_VERSION_NOTE(1, 6, 0, 539);

int main(int argc, char** argv)
{
    StartCrashHandler();
    CLogListener::s_Callback = &ForwardEngineLogLine;
    const int exitCode = g_Application.Run(argc, argv);
    qDebug() << CurrentTimeString() << "Lumerant finished with code" << exitCode;
    StopCrashHandler();
    return exitCode;
}
