#include "InitLog.h"

#include "Log.h"
#include "ProgramFolder.h"
#include "SettingsKey.h"
#include "UpdaterSettings.h"

#include <filesystem>

void InitLog()
{
    std::string folder;
    {
        SettingsKey key;
        folder = key.ReadString(UpdaterSettings::kWorkingDir);
        if (folder.empty())
            folder = ProgramFolder(key.ReadString(UpdaterSettings::kExePath));
    }
    if (!folder.empty())
        Log::Instance().Open(std::filesystem::path(folder) / "Updater.log");
}
