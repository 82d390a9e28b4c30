#include "CompanionFolders.h"

#include "ProgramFolder.h"
#include "SettingsKey.h"
#include "UpdaterSettings.h"

#include <InstallLayout.h>

#include <system_error>

namespace CompanionFolders
{
namespace
{
const char* const kMainProgram = "Lumerant";

// What the installation provides: "ExePath", else the program of the
// installation the companion runs from.
std::string ProvidedProgram(const SettingsKey& key)
{
    const std::string program = key.ReadString(UpdaterSettings::kExePath);
    if (!program.empty())
        return program;
    const std::filesystem::path prefix = InstallLayout::PrefixOf(InstallLayout::RunningProgramFolder());
    if (prefix.empty())
        return std::string();
    return (InstallLayout::FolderOf(InstallLayout::Place::Program, prefix) / kMainProgram).string();
}
}

std::string MainProgram(const SettingsKey& key)
{
    const std::string provided = ProvidedProgram(key);
    if (!provided.empty())
        return provided;
    // A build folder keeps the program beside its companions.
    const std::filesystem::path beside = InstallLayout::RunningProgramFolder() / kMainProgram;
    std::error_code error;
    return std::filesystem::is_regular_file(beside, error) ? beside.string() : std::string();
}

std::filesystem::path LogFolder(const SettingsKey& key, const std::filesystem::path& fallback)
{
    std::filesystem::path folder = key.ReadString(UpdaterSettings::kWorkingDir);
    if (folder.empty())
        folder = ProgramFolder(ProvidedProgram(key));
    if (folder.empty())
        folder = fallback;
    return folder.empty() ? folder : InstallLayout::LogFolder(folder);
}
}
