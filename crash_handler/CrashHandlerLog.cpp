#include "CrashHandlerLog.h"

#include "CompanionFolders.h"
#include "Log.h"
#include "SettingsKey.h"

#include <InstallLayout.h>

void InitCrashHandlerLog()
{
    std::filesystem::path folder;
    {
        SettingsKey key;
        folder = CompanionFolders::LogFolder(key, InstallLayout::RunningProgramFolder());
    }
    if (!folder.empty())
        Log::Instance().Open(folder / "CrashHandler.log");
}
