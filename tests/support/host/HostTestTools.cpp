#include "HostTestTools.h"

#include <TestPaths.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

void EnterTestWorkingFolder()
{
    const std::filesystem::path folder = TestPaths::MakeTempDir("host");
    std::filesystem::create_directory_symlink(std::filesystem::path(TestPaths::SourceDir()) / "resources",
                                              folder / "Resources");
    std::filesystem::current_path(folder);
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
