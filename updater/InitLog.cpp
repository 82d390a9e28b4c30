#include "InitLog.h"

#include "CompanionFolders.h"
#include "Log.h"
#include "SettingsKey.h"

void InitLog()
{
    std::filesystem::path folder;
    {
        SettingsKey key;
        folder = CompanionFolders::LogFolder(key, std::filesystem::path());
    }
    if (!folder.empty())
        Log::Instance().Open(folder / "Updater.log");
}
