#include "IpcPaths.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* const kCommandChannelName = "Lumerant";
const char* const kCrashDumpChannelName = "Lumerant.crash";

// A real folder (not a link) of the user that nobody else may enter.
bool IsPrivateFolder(const std::string& folder)
{
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string FallbackFolder()
{
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error)
        temp = "/tmp";
    std::string folder = (temp / ("lumerant-" + std::to_string(getuid()))).string();
    if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return std::string();
    return IsPrivateFolder(folder) ? folder : std::string();
}

std::string InRuntimeFolder(const char* name)
{
    std::string folder = IpcPaths::RuntimeFolder();
    return folder.empty() ? std::string() : folder + "/" + name;
}
}

std::string IpcPaths::RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime))
        return runtime;
    return FallbackFolder();
}

std::string IpcPaths::CommandChannelPath()
{
    return InRuntimeFolder(kCommandChannelName);
}

std::string IpcPaths::CrashDumpChannelPath()
{
    return InRuntimeFolder(kCrashDumpChannelName);
}
