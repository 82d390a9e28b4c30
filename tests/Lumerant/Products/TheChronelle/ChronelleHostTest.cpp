// The Chronelle host with the program's settings store: its keys and scene
// in the full and the reduced variant, its render windows' sounds, and its
// water thread, which the host joins promptly when it goes.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/RenderWindowSounds.h"
#include "TheChronelle/TheChronelle/ChronelleWallpaper.h"

#include <Settings.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace
{
// The host with its set-up steps open to the test.
class OpenHost : public ChronelleWallpaper
{
public:
    using ChronelleWallpaper::ChronelleWallpaper;
    using ChronelleWallpaper::CreateApplication;
    using ChronelleWallpaper::FillRenderWindowParams;
    using ChronelleWallpaper::ObserveSettings;

    TheChronelle* Scene() const { return dynamic_cast<TheChronelle*>(m_App); }
    bool Follows(const std::string& key) const { return m_Settings->HasObservers(key); }
    const std::string& SoundKeyFormat() const { return m_SoundKeyFormat; }
};

class ChronelleHostTest : public ::testing::Test
{
protected:
    ChronelleHostTest()
        : m_App(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
    }

    LumerantTestApp m_App;
};
}

TEST_F(ChronelleHostTest, TheReducedVariantHasKeysOfItsOwnPlaysInSilverAndFollowsOnlySprigsAndLeaves)
{
    struct Case
    {
        std::map<std::string, std::string> options;
        const char* productKey;
        const char* sceneFile;
    };
    const Case cases[] = {
        {{}, "TheChronelle", "thechronelle01.sss"},
        {{{"lite", "true"}}, "TheChronelleLite", "thechronelle01_silver.sss"},
    };
    for (const Case& c : cases)
    {
        OpenHost host("", c.options);
        EXPECT_EQ(c.productKey, host.GetProductKey());
        EXPECT_EQ(std::string(c.productKey) + "_%sSounds%s", host.SoundKeyFormat());
        EXPECT_FALSE(host.UsesDefaultSoundSettings());
        ASSERT_TRUE(host.CreateApplication());
        ASSERT_NE(nullptr, host.Scene());
        EXPECT_EQ(c.sceneFile, host.Scene()->GetSceneFile());
        host.ObserveSettings();
        const std::string prefix = std::string(c.productKey) + "_";
        EXPECT_TRUE(host.Follows(prefix + "Sprig"));
        EXPECT_TRUE(host.Follows(prefix + "Leaves"));
        const bool full = c.options.empty();
        for (const char* name : {"Pendant", "LoadCustomPhoto", "ColorScheme"})
            EXPECT_EQ(full, host.Follows(prefix + name)) << prefix << name;
    }
}

TEST_F(ChronelleHostTest, TheRenderWindowsAlwaysEnableSounds)
{
    OpenHost host("", {});
    ExpectRenderWindowsAlwaysEnableSounds(host);
}

TEST_F(ChronelleHostTest, DeletingTheHostWhileItsWaterThreadNapsReturnsPromptly)
{
    // The thread naps 10 ms at a time: the quickest of a few deletions shows
    // the nap, unaffected by a busy machine stalling one of them.
    auto fastest = std::chrono::steady_clock::duration::max();
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        auto host = std::make_unique<OpenHost>("", std::map<std::string, std::string>{});
        ASSERT_TRUE(host->CreateApplication());
        host->ObserveSettings();
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        const auto start = std::chrono::steady_clock::now();
        host.reset();
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::seconds(2)) << "the host waits for its thread";
        fastest = std::min(fastest, took);
    }
    EXPECT_LT(fastest, std::chrono::milliseconds(50));
}

TEST_F(ChronelleHostTest, SilverRestartsTheFullWatchOnceWhileTheViewOptionsApplyLive)
{
    struct Case
    {
        std::map<std::string, std::string> options;
        const char* productKey;
        int restarts;
    };
    const Case cases[] = {
        {{}, "TheChronelle", 1},
        {{{"lite", "true"}}, "TheChronelleLite", 0},
    };
    for (const Case& c : cases)
    {
        OpenHost host("", c.options);
        int restarts = 0;
        QObject::connect(&host, &LMScreensaver::RestartRequired, [&restarts] { ++restarts; });
        ASSERT_TRUE(host.CreateApplication());
        host.ObserveSettings();
        const std::string prefix = std::string(c.productKey) + "_";
        Settings::Instance()->SetInt(prefix + "ColorScheme", 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(c.restarts, restarts) << c.productKey;
        for (const char* name : {"Sprig", "Leaves", "Pendant", "LoadCustomPhoto"})
        {
            Settings::Instance()->SetBool(prefix + name, false);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(c.restarts, restarts) << c.productKey << ": the view options never restart";
    }
}
