#include "InstallLayout.h"

#include "UserFolders.h"

#include <system_error>
#include <vector>

namespace InstallLayout
{
namespace
{
std::filesystem::path Relative(Place place)
{
    switch (place)
    {
    case Place::Program:
        return LUMERANT_INSTALL_PROGRAM_DIR;
    case Place::Companions:
        return LUMERANT_INSTALL_COMPANION_DIR;
    case Place::Libraries:
        return LUMERANT_INSTALL_LIBRARY_DIR;
    case Place::Content:
        return LUMERANT_INSTALL_CONTENT_DIR;
    }
    return {};
}

bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The folder with the trailing components of tail taken off; empty when it
// does not end with them.
std::filesystem::path WithoutTail(const std::filesystem::path& folder, const std::filesystem::path& tail)
{
    if (tail.empty() || tail.is_absolute())
        return {};
    std::filesystem::path rest = folder.lexically_normal();
    if (rest.filename().empty())
        rest = rest.parent_path();
    std::vector<std::filesystem::path> parts(tail.begin(), tail.end());
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
    {
        if (part->empty())
            continue;
        if (rest.filename() != *part || rest == rest.root_path())
            return {};
        rest = rest.parent_path();
    }
    return rest;
}

bool IsBelow(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    const std::filesystem::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}
}

std::filesystem::path RunningProgramFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path PrefixOf(const std::filesystem::path& programFolder)
{
    if (programFolder.empty() || !programFolder.is_absolute())
        return {};
    // A build's program folder may end like an installed one (build/bin):
    // only an installation has its content folder below the prefix.
    for (const Place place : {Place::Program, Place::Companions})
    {
        const std::filesystem::path prefix = WithoutTail(programFolder, Relative(place));
        std::error_code error;
        if (!prefix.empty() && std::filesystem::is_directory(FolderOf(Place::Content, prefix), error))
            return prefix;
    }
    return {};
}

std::filesystem::path FolderOf(Place place, const std::filesystem::path& prefix)
{
    return prefix / Relative(place);
}

std::filesystem::path Locate(Place place, const std::string& name, const std::filesystem::path& programFolder)
{
    const std::filesystem::path beside = programFolder / name;
    if (Exists(beside))
        return beside;
    const std::filesystem::path prefix = PrefixOf(programFolder);
    if (!prefix.empty())
    {
        const std::filesystem::path installed = FolderOf(place, prefix) / name;
        if (Exists(installed))
            return installed;
    }
    return beside;
}

std::filesystem::path Locate(Place place, const std::string& name)
{
    return Locate(place, name, RunningProgramFolder());
}

std::filesystem::path InstalledContent()
{
    const std::filesystem::path prefix = PrefixOf(RunningProgramFolder());
    return prefix.empty() ? prefix : FolderOf(Place::Content, prefix);
}

std::filesystem::path LogFolder(const std::filesystem::path& preferred)
{
    const std::filesystem::path prefix = PrefixOf(RunningProgramFolder());
    const bool installed = !prefix.empty() && IsBelow(preferred, prefix);
    if (!installed && UserFolders::IsWritableFolder(preferred))
        return preferred;
    return UserFolders::State();
}

const char* ApplicationId()
{
    return LUMERANT_APPLICATION_ID;
}
}
