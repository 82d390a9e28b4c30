#include "CrashDumpFolder.h"

#include <filesystem>

std::string CrashDumpFolder(const std::string& workingDir)
{
    const std::filesystem::path candidate = std::filesystem::path(workingDir) / "Crashes";
    std::error_code error;
    if (std::filesystem::is_directory(candidate, error))
        return candidate.string();
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : temp.string();
}

bool IsCrashDumpName(const std::string& fileName)
{
    static const std::string kPattern = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx.dmp";
    if (fileName.size() != kPattern.size())
        return false;
    for (size_t i = 0; i < kPattern.size(); ++i)
    {
        const char c = fileName[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (kPattern[i] == 'x' ? !hex : c != kPattern[i])
            return false;
    }
    return true;
}
