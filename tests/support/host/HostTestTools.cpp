#include "HostTestTools.h"

#include <TestPaths.h>
#include <WaitTimes.h>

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
    // The build stages every resource folder into the program folder ("Base"
    // with the fonts it writes, "Effects", each family's with its kit).
    fs::create_directory(folder / "Resources");
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(TestPaths::BinDir()) / "Resources"))
    {
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), folder / "Resources" / entry.path().filename());
    }
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + WaitTimes::Scaled(timeout);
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
