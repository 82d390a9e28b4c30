#include "TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace
{
struct TempDirs
{
    std::mutex mutex;
    std::vector<std::string> dirs;
    ~TempDirs()
    {
        std::error_code ignored;
        for (const std::string& dir : dirs)
            std::filesystem::remove_all(dir, ignored);
    }
};

TempDirs& AllTempDirs()
{
    static TempDirs dirs;
    return dirs;
}
}

namespace TestPaths
{
std::string SourceDir()
{
    return LUMERANT_SOURCE_DIR;
}

std::string BinDir()
{
    return LUMERANT_BIN_DIR;
}

std::string MakeTempDir(const std::string& tag)
{
    std::string pattern = (std::filesystem::temp_directory_path() / ("lumerant-" + tag + "-XXXXXX")).string();
    if (!mkdtemp(&pattern[0]))
        throw std::runtime_error("cannot create a temporary folder for " + tag);
    std::lock_guard<std::mutex> lock(AllTempDirs().mutex);
    AllTempDirs().dirs.push_back(pattern);
    return pattern;
}

void WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadTextFile(const std::string& path)
{
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

void LinkTestLibraries(const std::string& folder)
{
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(BinDir()))
    {
        const std::string name = entry.path().filename().string();
        const bool shared = name.size() > 9 && name.compare(name.size() - 9, 9, "Shared.so") == 0;
        if (name == "libLumerantLibraries.so" || (shared && name.rfind("lib", 0) == 0))
            std::filesystem::create_symlink(entry.path(), std::filesystem::path(folder) / name);
    }
}
}
