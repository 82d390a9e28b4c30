#include "CrashDumpFolder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>

std::string CrashDumpFolder(const std::string& workingDir)
{
    // Without a working folder, "Crashes" would be looked for in whatever the current folder is.
    const std::filesystem::path candidate = std::filesystem::path(workingDir) / "Crashes";
    std::error_code error;
    if (!workingDir.empty() && std::filesystem::is_directory(candidate, error))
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

std::string NewCrashDumpName()
{
    std::random_device source;
    uint8_t bytes[16];
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(source());
    bytes[6] = (bytes[6] & 0x0f) | 0x40;
    bytes[8] = (bytes[8] & 0x3f) | 0x80;
    char text[37];
    snprintf(text, sizeof(text), "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
             bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
             bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return std::string(text) + ".dmp";
}
