#include "CrashHandler.h"
#include "CrashHandlerLog.h"
#include "Log.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The crash dialog comes and goes; the handler runs on until it is ended.
    application.setQuitOnLastWindowClosed(false);
    InitCrashHandlerLog();
    Log::Instance().Write(Log::Info, "Crash Handler started.");
    CrashHandler handler;
    return handler.Run();
}
