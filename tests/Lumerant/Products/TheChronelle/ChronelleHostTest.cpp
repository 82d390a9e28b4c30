// The Chronelle host with the program's settings store: its keys and scene
// in the full and the reduced variant, its render windows' sounds, and its
// water thread, which the host joins promptly when it goes.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/RenderWindowSounds.h"
#include "TheChronelle/TheChronelle/ChronelleWallpaper.h"

#include <gtest/gtest.h>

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
    auto host = std::make_unique<OpenHost>("", std::map<std::string, std::string>{});
    ASSERT_TRUE(host->CreateApplication());
    host->ObserveSettings();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto start = std::chrono::steady_clock::now();
    host.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}
