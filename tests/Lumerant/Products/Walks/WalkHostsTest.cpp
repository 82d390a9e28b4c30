// The walk hosts: the render-window options they give their scenes and the
// application they make, with the program's settings store.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/OpenSceneHost.h"
#include "Walks/Dornhallow/DornhallowWallpaper.h"
#include "Walks/Fennmarch/FennmarchWallpaper.h"
#include "Walks/Hoarwend/HoarwendWallpaper.h"
#include "Walks/Primrell/PrimrellWallpaper.h"
#include "Walks/Tarnwick/TarnwickWallpaper.h"
#include "Walks/Thistlebourne/ThistlebourneWallpaper.h"
#include "Walks/Wraithmoor/WraithmoorWallpaper.h"

#include <HostTestTools.h>
#include <Settings.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
class WalkHostsTest : public ::testing::Test
{
protected:
    WalkHostsTest()
        : m_App(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        EnterTestWorkingFolder();
    }

    template <typename Host>
    static void ExpectShadowsOnly(const std::string& name)
    {
        SCOPED_TRACE(name);
        OpenSceneHost<Host> host(name, "", {});
        for (bool antialiasing : {false, true})
        {
            Settings::Instance()->SetAntialiasing(antialiasing);
            std::map<std::string, std::string> params = {{"EnableShadows", "false"}};
            host.FillRenderWindowParams(params);
            std::map<std::string, std::string> expected = {{"EnableShadows", "true"}};
            if (antialiasing)
                expected["FSAA"] = "4";
            EXPECT_EQ(expected, params) << (antialiasing ? "antialiasing" : "no antialiasing");
        }
    }

    // A second CreateApplication leaves the host with one new application of the scene's class.
    template <typename Host, typename Scene>
    static void ExpectFreshApplication(const std::string& name)
    {
        SCOPED_TRACE(name);
        OpenSceneHost<Host> host(name, "", {});
        ASSERT_TRUE(host.CreateApplication());
        auto* first = dynamic_cast<Scene*>(host.m_App);
        ASSERT_NE(nullptr, first);
        first->m_birds.m_minTime = 42.0f; // marks the first application
        ASSERT_TRUE(host.CreateApplication());
        auto* second = dynamic_cast<Scene*>(host.m_App);
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(0.0f, second->m_birds.m_minTime);
        EXPECT_EQ(1u, second->startupLocations.size()) << "the new application's own locations";
    }

    template <typename Host, typename Scene>
    static void ExpectWaterfallTemplatesFirst(const std::string& name)
    {
        SCOPED_TRACE(name);
        OpenSceneHost<Host> host(name, "", {});
        ASSERT_TRUE(host.CreateApplication());
        ASSERT_NE(nullptr, dynamic_cast<Scene*>(host.m_App));
        const auto& locations = host.m_App->resourceLocations;
        ASSERT_FALSE(locations.empty());
        EXPECT_EQ("Resources/Base/Effects", locations.front().name);
    }

    LumerantTestApp m_App;
};
}

TEST_F(WalkHostsTest, TheScenesGetShadowsAndAntialiasingOnly)
{
    ExpectShadowsOnly<TarnwickWallpaper>("Tarnwick");
    ExpectShadowsOnly<HoarwendWallpaper>("Hoarwend");
    ExpectShadowsOnly<ThistlebourneWallpaper>("Thistlebourne");
    ExpectShadowsOnly<PrimrellWallpaper>("Primrell");
    ExpectShadowsOnly<FennmarchWallpaper>("Fennmarch");
    ExpectShadowsOnly<WraithmoorWallpaper>("Wraithmoor");
    ExpectShadowsOnly<DornhallowWallpaper>("Dornhallow");
}

TEST_F(WalkHostsTest, TheStreamWalksFindTheWaterfallTemplatesBeforeTheirContent)
{
    ExpectWaterfallTemplatesFirst<PrimrellWallpaper, Primrell>("Primrell");
    ExpectWaterfallTemplatesFirst<FennmarchWallpaper, Fennmarch>("Fennmarch");
}

TEST_F(WalkHostsTest, TheSnowyLaneFindsItsLanternSnowWaterfallAndSkyTemplates)
{
    OpenSceneHost<DornhallowWallpaper> host("Dornhallow", "", {});
    ASSERT_TRUE(host.CreateApplication());
    ASSERT_NE(nullptr, dynamic_cast<Dornhallow*>(host.m_App));
    std::vector<std::string> names;
    for (const auto& location : host.m_App->resourceLocations)
        names.push_back(location.name);
    const std::vector<std::string> expected = {"Resources/Base/Materials/Watermill", "Resources/Base/Materials/Glimmerholt",
                                               "Resources/Base/Effects", "Resources/Effects/StarrySky"};
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(expected, std::vector<std::string>(names.begin(), names.begin() + expected.size()));
}

TEST_F(WalkHostsTest, ASecondCreationReplacesTheApplication)
{
    ExpectFreshApplication<TarnwickWallpaper, Tarnwick>("Tarnwick");
    ExpectFreshApplication<HoarwendWallpaper, Hoarwend>("Hoarwend");
    ExpectFreshApplication<ThistlebourneWallpaper, Thistlebourne>("Thistlebourne");
}
