#include "CrashHandlerLog.h"

#include "Log.h"
#include "ProgramFolder.h"
#include "SettingsKey.h"
#include "UpdaterSettings.h"

#include <filesystem>

void InitCrashHandlerLog()
{
    std::string folder;
    {
        SettingsKey key;
        folder = key.ReadString(UpdaterSettings::kWorkingDir);
        if (folder.empty())
            folder = ProgramFolder(key.ReadString(UpdaterSettings::kExePath));
    }
    if (folder.empty())
    {
        std::error_code error;
        folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
    }
    if (!folder.empty())
        Log::Instance().Open(std::filesystem::path(folder) / "CrashHandler.log");
}
