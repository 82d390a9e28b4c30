// The Tickerand host with the program's settings store (a fresh one per
// test): its keys and scene for the full and the reduced clock, the restart
// for a new colour scheme, and the Ticking and Chimes channels.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/OpenSceneHost.h"
#include "Lumerant/TestSupport/RenderWindowSounds.h"
#include "Tickerand/Tickerand/TickerandLite.h"
#include "Tickerand/Tickerand/TickerandWallpaper.h"

#include <Settings.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>

#include <map>
#include <string>
#include <vector>

namespace
{
// The host with its set-up steps open to the test.
class OpenHost : public OpenSceneHost<TickerandWallpaper>
{
public:
    using OpenSceneHost::OpenSceneHost;

    Tickerand* Scene() const { return dynamic_cast<Tickerand*>(m_App); }

    int restarts = 0;
};

class TickerandHostTest : public ::testing::Test
{
protected:
    TickerandHostTest()
        : m_App(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
    }

    // Changes a setting as the dialog does, and lets its announcement arrive.
    static void SetInt(const std::string& key, int value)
    {
        Settings::Instance()->SetInt(key, value);
        QCoreApplication::processEvents();
    }

    static void CountRestarts(OpenHost& host)
    {
        QObject::connect(&host, &LMScreensaver::RestartRequired, [&host] { ++host.restarts; });
    }

    LumerantTestApp m_App;
};
}

TEST_F(TickerandHostTest, TheReducedClockHasItsOwnKeysTheSilverLiteSceneAndNoChimes)
{
    OpenHost host("", {{"lite", "true"}});
    CountRestarts(host);
    EXPECT_EQ("TickerandLite", host.GetProductKey());
    EXPECT_EQ("Tickerand", host.GetDisplayName());
    EXPECT_FALSE(host.UsesDefaultSoundSettings());
    host.Start();

    ASSERT_NE(nullptr, dynamic_cast<TickerandLite*>(host.Scene()));
    EXPECT_EQ("clocklite.sss", host.Scene()->GetSceneFile());
    EXPECT_EQ(1, host.Scene()->GetColorScheme());
    EXPECT_EQ(std::vector<std::string>{"Ticking"}, host.Channels());
    EXPECT_FALSE(host.Scene()->GetChimes().IsEnabled());

    // Whatever the settings say, the chimes stay off; the ticking follows them.
    Settings::Instance()->SetBool("TickerandLite_ScreensaverSoundsChimes", true);
    host.Volumes().m_screensaverMode = true;
    host.Volumes().UpdateVolumes(true);
    EXPECT_FALSE(host.Scene()->GetChimes().IsEnabled());
    EXPECT_TRUE(host.Scene()->GetPendulum().IsTicking());

    EXPECT_FALSE(QSettings().contains(QStringLiteral("TickerandLite_ColorScheme"))) << "never read";
    SetInt("TickerandLite_ColorScheme", 0);
    SetInt("Tickerand_ColorScheme", 1);
    EXPECT_EQ(0, host.restarts) << "nor followed";
}

TEST_F(TickerandHostTest, TheFullClockPlaysTheStoredSchemeAndRestartsOnceForANewOne)
{
    SetInt("Tickerand_ColorScheme", 1);
    OpenHost host("", {});
    CountRestarts(host);
    EXPECT_EQ("Tickerand", host.GetProductKey());
    host.Start();
    ASSERT_NE(nullptr, host.Scene());
    EXPECT_EQ(nullptr, dynamic_cast<TickerandLite*>(host.Scene()));
    EXPECT_EQ(1, host.Scene()->GetColorScheme());
    EXPECT_EQ("clock_silver.sss", host.Scene()->GetSceneFile());
    EXPECT_EQ((std::vector<std::string>{"Ticking", "Chimes"}), host.Channels());

    SetInt("Tickerand_ColorScheme", 0);
    EXPECT_EQ(1, host.restarts);
    Settings::Instance()->SetBool("Tickerand_WallpaperSoundsTicking", true);
    QCoreApplication::processEvents();
    EXPECT_EQ(1, host.restarts) << "sound switches reach the scene without a restart";

    // A restarted host makes a new scene in the new scheme.
    ASSERT_TRUE(host.CreateApplication());
    EXPECT_EQ("clock.sss", host.Scene()->GetSceneFile());
}

// With nothing stored the clock ticks and chimes in screen-saver mode and is
// silent on the desktop; no sound switch is written in advance.
TEST_F(TickerandHostTest, AFreshStoreTicksAndChimesInScreenSaverModeOnly)
{
    OpenHost host("", {});
    host.Start();
    const Tickerand* scene = host.Scene();
    struct Case
    {
        bool screensaverMode;
        bool sounding;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}, Case{true, true}})
    {
        SCOPED_TRACE(c.screensaverMode ? "screen saver" : "wallpaper");
        host.Volumes().m_screensaverMode = c.screensaverMode;
        host.Volumes().UpdateVolumes(true);
        EXPECT_EQ(c.sounding, scene->GetPendulum().IsTicking());
        EXPECT_EQ(c.sounding, scene->GetChimes().IsEnabled());
    }

}

// The scene always makes its sounds; the base's parameters come first.
TEST_F(TickerandHostTest, TheRenderWindowsAlwaysEnableSounds)
{
    OpenHost host("", {});
    ExpectRenderWindowsAlwaysEnableSounds(host);
}

TEST_F(TickerandHostTest, ChannelsWithoutAScenePassQuietly)
{
    OpenHost host("", {});
    host.InitSoundVolumeController();
    host.Volumes().m_screensaverMode = true;
    host.Volumes().UpdateVolumes(true);
    EXPECT_EQ(nullptr, host.Scene());
}
