// The village and watermill hosts: the render-window options they give their
// scenes, with and without antialiasing, and the folder of village templates.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/OpenSceneHost.h"
#include "Villages/Brannoway/BrannowayWallpaper.h"
#include "Villages/Brightholm/BrightholmWallpaper.h"
#include "Villages/Ghastleigh/GhastleighWallpaper.h"
#include "Villages/Hathercombe/HathercombeWallpaper.h"
#include "Villages/Verdancy/VerdancyWallpaper.h"
#include "Villages/Watermill/HaymarrowWallpaper.h"
#include "Villages/Watermill/RuddermoorWallpaper.h"
#include "Villages/Watermill/WatermillWallpaper.h"

#include <HostTestTools.h>
#include <Settings.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
class VillageHostsTest : public ::testing::Test
{
protected:
    VillageHostsTest()
        : m_App(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        EnterTestWorkingFolder();
    }

    // The parameters the host fills over a map that asked for no shadows.
    template <typename Host>
    static std::map<std::string, std::string> Parameters(bool antialiasing)
    {
        OpenSceneHost<Host> host("Village", "", {});
        Settings::Instance()->SetAntialiasing(antialiasing);
        std::map<std::string, std::string> params;
        host.FillRenderWindowParams(params);
        return params;
    }

    LumerantTestApp m_App;
};
}

TEST_F(VillageHostsTest, VillagesAskForShadowsAndWatermillsLeaveThemOut)
{
    using Watermill = WatermillWallpaper<Hathercombe>;
    for (bool antialiasing : {false, true})
    {
        SCOPED_TRACE(antialiasing ? "antialiasing" : "no antialiasing");
        std::map<std::string, std::string> village = {{"EnableShadows", "true"}};
        std::map<std::string, std::string> watermill;
        if (antialiasing)
            village["FSAA"] = watermill["FSAA"] = "4";
        EXPECT_EQ(Parameters<HathercombeWallpaper>(antialiasing), village);
        EXPECT_EQ(Parameters<BrightholmWallpaper>(antialiasing), village);
        EXPECT_EQ(Parameters<VerdancyWallpaper>(antialiasing), village);
        EXPECT_EQ(Parameters<BrannowayWallpaper>(antialiasing), village);
        EXPECT_EQ(Parameters<Watermill>(antialiasing), watermill);
    }
}

TEST_F(VillageHostsTest, TheHarbourVillageFindsTheVillageTemplatesFirst)
{
    OpenSceneHost<HathercombeWallpaper> host("Hathercombe", "", {});
    ASSERT_TRUE(host.CreateApplication());
    auto* village = dynamic_cast<Hathercombe*>(host.m_App);
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(village->GetSceneFile(), "hathercombe.SSS");
    EXPECT_EQ(village->GetMusicFile(), "music01.ogg");
    ASSERT_FALSE(host.m_App->resourceLocations.empty());
    EXPECT_EQ(host.m_App->resourceLocations.front().name, "Resources/Base/Materials/Village");
}

TEST_F(VillageHostsTest, TheMoorMillPlaysItsOwnSceneWithOneColouredSplashes)
{
    OpenSceneHost<RuddermoorWallpaper> host("Ruddermoor", "", {});
    ASSERT_TRUE(host.CreateApplication());
    auto* mill = dynamic_cast<Ruddermoor*>(host.m_App);
    ASSERT_NE(mill, nullptr);
    EXPECT_EQ(mill->m_sceneFile, "Ruddermoor.SSS");
    EXPECT_TRUE(mill->m_waterParticlesOneColour);
    ASSERT_FALSE(host.m_App->resourceLocations.empty());
    EXPECT_EQ(host.m_App->resourceLocations.front().name, "Resources/Base/Materials/Watermill");
}

TEST_F(VillageHostsTest, TheHaymeadowMillPlaysItsOwnSceneWithTheWatermillTemplates)
{
    OpenSceneHost<HaymarrowWallpaper> host("Haymarrow", "", {});
    ASSERT_TRUE(host.CreateApplication());
    auto* mill = dynamic_cast<Haymarrow*>(host.m_App);
    ASSERT_NE(mill, nullptr);
    EXPECT_EQ(mill->m_sceneFile, "Haymarrow.SSS");
    EXPECT_FALSE(mill->m_waterParticlesOneColour);
    ASSERT_FALSE(host.m_App->resourceLocations.empty());
    EXPECT_EQ(host.m_App->resourceLocations.front().name, "Resources/Base/Materials/Watermill");
}

TEST_F(VillageHostsTest, TheSunnyHarbourOverridesTheHarbourVillagesSceneAndMusic)
{
    OpenSceneHost<BrightholmWallpaper> host("Brightholm", "", {});
    ASSERT_TRUE(host.CreateApplication());
    auto* village = dynamic_cast<Brightholm*>(host.m_App);
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(village->GetSceneFile(), "brightholm.SSS");
    EXPECT_EQ(village->GetMusicFile(), "chronelle_v2.mp3");
    EXPECT_EQ(village->GetBoatUnits(), nullptr);
    ASSERT_FALSE(host.m_App->resourceLocations.empty());
    EXPECT_EQ(host.m_App->resourceLocations.front().name, "Resources/Base/Materials/Village");
}

TEST_F(VillageHostsTest, TheLakeVillagePlaysItsSceneAndMusic)
{
    OpenSceneHost<VerdancyWallpaper> host("Verdancy", "", {});
    ASSERT_TRUE(host.CreateApplication());
    auto* village = dynamic_cast<Verdancy*>(host.m_App);
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(village->GetSceneFile(), "Verdancy.SSS");
    EXPECT_EQ(village->GetMusicFile(), "aurelis.ogg");
    ASSERT_FALSE(host.m_App->resourceLocations.empty());
    EXPECT_EQ(host.m_App->resourceLocations.front().name, "Resources/Base/Materials/Village");
}

TEST_F(VillageHostsTest, TheFestiveLakeVillagePlaysItsSceneToTheVillageMusic)
{
    OpenSceneHost<BrannowayWallpaper> host("Brannoway", "", {});
    ASSERT_TRUE(host.CreateApplication());
    auto* village = dynamic_cast<Brannoway*>(host.m_App);
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(village->GetSceneFile(), "brannoway.SSS");
    EXPECT_EQ(village->GetMusicFile(), "music01.ogg") << "not the lake village's own";
    ASSERT_FALSE(host.m_App->resourceLocations.empty());
    EXPECT_EQ(host.m_App->resourceLocations.front().name, "Resources/Base/Materials/Village");
}

TEST_F(VillageHostsTest, TheHauntedVillageAllowsTheGlowAndLightsItsUnitsByTheLamps)
{
    OpenSceneHost<GhastleighWallpaper> host("Ghastleigh", "", {});
    ASSERT_TRUE(host.CreateApplication());
    auto* village = dynamic_cast<Ghastleigh*>(host.m_App);
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(village->GetSceneFile(), "ghastleigh.SSS");
    EXPECT_EQ(village->GetMusicFile(), "music01.ogg");
    EXPECT_EQ(village->GetUnitSkinMaterial(), "DiffuseSkinPointLight8");
    EXPECT_TRUE(village->IsGlowAllowed());
    EXPECT_FALSE(village->LinksLightSettings());
    ASSERT_FALSE(host.m_App->resourceLocations.empty());
    EXPECT_EQ(host.m_App->resourceLocations.front().name, "Resources/Base/Materials/Village");
    std::map<std::string, std::string> params;
    host.FillRenderWindowParams(params);
    EXPECT_EQ(params.at("EnableShadows"), "true");
}
