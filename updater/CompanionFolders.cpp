#include "CompanionFolders.h"

#include "ProgramFolder.h"
#include "SettingsKey.h"
#include "UpdaterSettings.h"

#include <InstallLayout.h>

namespace CompanionFolders
{
std::string MainProgram(const SettingsKey& key)
{
    const std::string program = key.ReadString(UpdaterSettings::kExePath);
    if (!program.empty())
        return program;
    const std::filesystem::path prefix = InstallLayout::PrefixOf(InstallLayout::RunningProgramFolder());
    if (prefix.empty())
        return std::string();
    return (InstallLayout::FolderOf(InstallLayout::Place::Program, prefix) / "Lumerant").string();
}

std::filesystem::path LogFolder(const SettingsKey& key, const std::filesystem::path& fallback)
{
    std::filesystem::path folder = key.ReadString(UpdaterSettings::kWorkingDir);
    if (folder.empty())
        folder = ProgramFolder(MainProgram(key));
    if (folder.empty())
        folder = fallback;
    return folder.empty() ? folder : InstallLayout::LogFolder(folder);
}
}
