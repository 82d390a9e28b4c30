#include "UserFolders.h"

#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace UserFolders
{
namespace
{
std::filesystem::path AbsoluteFolderFrom(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}
}

std::filesystem::path Home()
{
    std::filesystem::path home = AbsoluteFolderFrom("HOME");
    if (home.empty())
        if (const passwd* user = ::getpwuid(::getuid()))
            home = user->pw_dir;
    return home;
}

std::filesystem::path Base(const char* variable, const char* belowHome)
{
    const std::filesystem::path base = AbsoluteFolderFrom(variable);
    return base.empty() ? Home() / belowHome : base;
}

std::filesystem::path ProgramFolder(const char* variable, const char* belowHome)
{
    const std::filesystem::path folder = Base(variable, belowHome) / "Orvella" / "Lumerant";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::filesystem::path State()
{
    return ProgramFolder("XDG_STATE_HOME", ".local/state");
}

std::filesystem::path Config()
{
    return Base("XDG_CONFIG_HOME", ".config");
}

bool IsWritableFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error)
           && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}
}
