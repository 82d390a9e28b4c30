#include "CrashHandler.h"
#include "CrashHandlerApplication.h"
#include "CrashHandlerLog.h"
#include "Log.h"

#include <QtGlobal>

int main(int argc, char** argv)
{
    // Qt aborts when its platform cannot start: without a display the crash
    // dialog draws off screen, and the dumps are uploaded all the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    CrashHandlerApplication application(argc, argv);
    InitCrashHandlerLog();
    Log::Instance().Write(Log::Info, "Crash Handler started.");
    CrashHandler handler([&application] { return application.StartGui(); });
    return handler.Run();
}
