#include "Common/Files/CacheFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{
// An environment folder, when it is set to an absolute path (relative
// ones are to be ignored).
std::filesystem::path AbsoluteFolderFrom(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

// The home folder: "$HOME", else the user's entry in the password database.
std::filesystem::path HomeFolder()
{
    std::filesystem::path home = AbsoluteFolderFrom("HOME");
    if (home.empty())
        if (const passwd* user = ::getpwuid(::getuid()))
            home = user->pw_dir;
    return home;
}

bool WriteAll(int descriptor, const std::vector<uint8_t>& bytes)
{
    size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        written += static_cast<size_t>(count);
    }
    return ::fsync(descriptor) == 0;
}
}

std::filesystem::path CacheFolder()
{
    std::filesystem::path base = AbsoluteFolderFrom("XDG_CACHE_HOME");
    if (base.empty())
        base = HomeFolder() / ".cache";
    const std::filesystem::path folder = base / "Orvella" / "Lumerant";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::string temporary = path.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    const bool written = WriteAll(descriptor, bytes);
    const bool closed = ::close(descriptor) == 0;
    if (written && closed && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}
