#include "FrameworkScene.h"

#include <Common/SunRays/SunRays.h>

#include <LogCapture.h>
#include <MemorySettings.h>
#include <ScreensaverBase.h>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace
{
// The engine's host with its own threads, running the framework scene on the test pack.
class FrameworkHost : public ScreensaverBase
{
public:
    explicit FrameworkHost(SettingsProvider* settings)
        : ScreensaverBase(settings)
    {
    }
    // The threads call the scene's hooks: they end before any part of the host goes.
    ~FrameworkHost() override { StopThreads(); }

    FrameworkScene* Scene() { return static_cast<FrameworkScene*>(m_App); }

protected:
    bool CreateApplication() override
    {
        m_App = new FrameworkScene();
        m_App->resourceLocations.push_back({FrameworkPackFolder(), "FileSystem", false});
        return true;
    }
    void OnApplicationInitialized() override {}
    void OnStarted() override {}
    bool EnterWallpaperModeImpl() override { return true; }
    bool EnterScreensaverModeImpl() override { return true; }
};
}

TEST(FamilySceneHostTest, TheHostsThreadsLoadAndRunTheScene)
{
    EnterTestWorkingFolder();
    LogCapture log(LogCapture::Source::HostRoute);
    MemorySettings settings;
    {
        FrameworkHost host(&settings);
        ASSERT_TRUE(host.Run());
        ASSERT_TRUE(WaitFor([&]() { return host.IsReady(); }, 30s));
        ASSERT_TRUE(WaitFor([&]() { return host.Scene()->updates >= 10; }, 30s));
        EXPECT_EQ(0, host.Scene()->preUpdates.load());
    }
    EXPECT_FALSE(log.Contains("Exception"));
    EXPECT_FALSE(log.Contains("Error while"));
}
