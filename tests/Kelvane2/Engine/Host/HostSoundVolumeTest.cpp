// The host's sound volumes reach the scene's channels only on the render
// thread, between two frames, and only once the scene is loaded: the load
// thread makes the sounds and the frame plays them, while settings and mode
// changes come from the GUI thread.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
// One call of a channel or of the activity callback, as the scene would see it.
struct VolumeCall
{
    std::thread::id thread;
    bool frameLocked = false;
    bool sceneLoaded = false;
};

// A test host with one channel "Music" whose calls are recorded.
class VolumeHost : public TestHost
{
public:
    using TestHost::TestHost;
    // The threads record into this object: they end before any part of it goes.
    ~VolumeHost() override { StopThreads(); }

    std::vector<VolumeCall> Calls()
    {
        std::lock_guard<std::mutex> lock(m_CallsMutex);
        return m_Calls;
    }
    void ClearCalls()
    {
        std::lock_guard<std::mutex> lock(m_CallsMutex);
        m_Calls.clear();
    }

protected:
    void InitSoundVolumeController() override
    {
        m_SoundVolume.AddChannel("Music", "MusicVolume", [this](float) { Record(); });
        m_SoundVolume.m_activityCallback = [this](bool) { Record(); };
    }

private:
    void Record()
    {
        // Whether another thread finds the frame taken.
        const bool locked = !std::async(std::launch::async, [this] {
                                 const bool taken = m_FrameMutex.try_lock();
                                 if (taken)
                                     m_FrameMutex.unlock();
                                 return taken;
                             }).get();
        std::lock_guard<std::mutex> lock(m_CallsMutex);
        m_Calls.push_back({std::this_thread::get_id(), locked, m_App && m_App->sceneLoaded});
    }

    std::mutex m_CallsMutex;
    std::vector<VolumeCall> m_Calls;
};

class HostSoundVolumeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnterTestWorkingFolder();
        m_Settings.SetBool("MusicInWallpaperMode", true);
        m_Settings.SetInt("MusicVolumeInWallpaperMode", 40);
    }

    // Every call came from the render thread, with the frame held and the scene loaded.
    static void ExpectBetweenFrames(VolumeHost& host)
    {
        const std::thread::id render = host.m_RenderThread.get_id();
        for (const VolumeCall& call : host.Calls())
        {
            EXPECT_EQ(render, call.thread) << "a scene's sounds are the render thread's";
            EXPECT_TRUE(call.frameLocked);
            EXPECT_TRUE(call.sceneLoaded);
        }
    }

    MemorySettings m_Settings;
};
}

TEST_F(HostSoundVolumeTest, SettingsAndModeChangesReachTheChannelsBetweenFrames)
{
    auto host = std::make_unique<VolumeHost>(&m_Settings);
    ASSERT_TRUE(host->Run());
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
    host->ClearCalls();

    // A volume, a switch and a mode change: the music ends silent.
    m_Settings.Change("MusicVolumeInWallpaperMode", 80);
    m_Settings.Change("MusicInWallpaperMode", 0);
    host->EnterScreensaverMode();
    host->EnterWallpaperMode();
    const SoundVolumeController::Channel& music = host->m_SoundVolume.m_channels[0];
    ASSERT_TRUE(WaitFor([&]() { return !host->Calls().empty() && music.currentVolume == 0.0f; }, 10s));
    ExpectBetweenFrames(*host);
}

TEST_F(HostSoundVolumeTest, ChangesDuringTheLoadWaitForTheLoadedScene)
{
    TestSceneOptions options;
    options.waitForPermission = true;
    auto host = std::make_unique<VolumeHost>(&m_Settings, options);
    ASSERT_TRUE(host->Run());
    host->ClearCalls();
    m_Settings.Change("MusicVolumeInWallpaperMode", 80);
    m_Settings.Change("MusicInWallpaperMode", 0);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(host->Calls().empty()) << "the load thread may be making the sounds";

    host->App()->allowLoad = true;
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
    // The switch made during the load is heard once the scene is there.
    ASSERT_TRUE(WaitFor([&]() { return !host->Calls().empty(); }, 10s));
    ASSERT_TRUE(WaitFor([&]() { return host->m_SoundVolume.m_channels[0].targetVolume == 0.0f; }, 10s));
    ExpectBetweenFrames(*host);
}
