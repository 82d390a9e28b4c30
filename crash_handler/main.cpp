#include "CrashHandler.h"
#include "CrashHandlerApplication.h"
#include "CrashHandlerLog.h"
#include "Log.h"

int main(int argc, char** argv)
{
    CrashHandlerApplication application(argc, argv);
    InitCrashHandlerLog();
    Log::Instance().Write(Log::Info, "Crash Handler started.");
    CrashHandler handler([&application] { return application.StartGui(); });
    return handler.Run();
}
