// The Fobrique host with the program's settings store: its render windows
// always enable the scene's sounds, and its water thread, started once the
// scene has loaded, idles while nothing is drawn and is joined when the host goes.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/RenderWindowSounds.h"
#include "TheFobrique/TheFobrique/TheFobriqueWallpaper.h"

#include <Settings.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace
{
// The host with its set-up steps open to the test.
class OpenHost : public TheFobriqueWallpaper
{
public:
    using TheFobriqueWallpaper::CreateApplication;
    using TheFobriqueWallpaper::FillRenderWindowParams;
    using TheFobriqueWallpaper::ObserveSettings;
    using TheFobriqueWallpaper::TheFobriqueWallpaper;

    TheFobrique* Scene() const { return dynamic_cast<TheFobrique*>(m_App); }
};

class TheFobriqueHostTest : public ::testing::Test
{
protected:
    TheFobriqueHostTest()
        : m_App(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
    }

    LumerantTestApp m_App;
};
}

TEST_F(TheFobriqueHostTest, TheRenderWindowsAlwaysEnableSounds)
{
    OpenHost host("", {});
    ExpectRenderWindowsAlwaysEnableSounds(host);
}

TEST_F(TheFobriqueHostTest, TheWaterThreadStartsWithTheSettingsAndIsJoinedWhileItIdles)
{
    auto host = std::make_unique<OpenHost>("", std::map<std::string, std::string>{});
    ASSERT_TRUE(host->CreateApplication());
    ASSERT_NE(nullptr, host->Scene());
    host->ObserveSettings();
    // Nothing is drawn: the thread naps, and the scene's water stands still.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(host->Scene()->IsWaterReady());
    // The host joins the thread before it lets the scene go (the thread's
    // own tests time the join).
    host.reset();
}
