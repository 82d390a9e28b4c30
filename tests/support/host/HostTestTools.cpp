#include "HostTestTools.h"

#include <TestPaths.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

void EnterTestWorkingFolder()
{
    const std::filesystem::path folder = TestPaths::MakeTempDir("host");
    LinkTestResources(folder);
    std::filesystem::current_path(folder);
}

void LinkTestResources(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    // The build stages "Base" into the program folder with the fonts it
    // writes; the other folders are taken from the sources as they are.
    fs::create_directory(folder / "Resources");
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(TestPaths::SourceDir()) / "resources"))
    {
        if (!entry.is_directory())
            continue;
        const fs::path name = entry.path().filename();
        const fs::path staged = fs::path(TestPaths::BinDir()) / "Resources" / name;
        fs::create_directory_symlink(fs::exists(staged) ? staged : entry.path(), folder / "Resources" / name);
    }
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool PixelNear(uint32_t pixel, const Ogre::ColourValue& colour, int tolerance)
{
    const int channels[3] = {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                             static_cast<int>(pixel & 0xFF)};
    const float expected[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i)
    {
        if (std::abs(channels[i] - static_cast<int>(std::lround(expected[i] * 255.0f))) > tolerance)
            return false;
    }
    return true;
}
