// The Petalune garden on its kit: its schools of fish seen only through the
// pond, the shade boxes that darken them, the leaf-fall areas and the gentle
// waterfall.
#include "GardenScene.h"

#include "Garden/Petalune/CLeavesFlow.h"
#include "Garden/Petalune/PetaluneWallpaper.h"

#include <Common/Effects/LeafFall/LeafFall.h>
#include <Common/Fish/CFishBoidArea.h>
#include <Common/Shadows/CShadowVolumes.h>

#include <Boid.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <regex>

namespace
{
std::unique_ptr<SceneHarness> LoadPetalune(SceneHarnessOptions options = {})
{
    return LoadGarden(MadeAsHostDoes<PetaluneWallpaper, Petalune>(), PetaluneWallpaper::kValuesFile, options);
}

int CloneNumber(const std::shared_ptr<Boid>& fish)
{
    std::smatch match;
    const std::string name = fish->GetEntity()->getName();
    EXPECT_TRUE(std::regex_match(name, match, std::regex("Fish0[12]_clone(\\d+)"))) << name;
    return std::stoi(match[1].str());
}

class PetaluneSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Harness = LoadPetalune();
        ASSERT_TRUE(m_Harness);
        m_Garden = dynamic_cast<Petalune*>(m_Harness->App());
    }

    std::unique_ptr<SceneHarness> m_Harness;
    Petalune* m_Garden = nullptr;
};
}

TEST_F(PetaluneSceneTest, FiveSchoolsSwimOnlyBelowTheSurface)
{
    m_Harness->Frame(10);
    EXPECT_FALSE(m_Harness->Log().Contains("Error: object Water01 not found."));
    EXPECT_FALSE(m_Harness->Log().Contains("Exception"));
    ASSERT_EQ(5u, m_Garden->GetFishAreas().size());
    const std::vector<Ogre::Entity*>& underwater = m_Garden->GetWater().underwaterObjects;
    for (const std::shared_ptr<CFishBoidArea>& area : m_Garden->GetFishAreas())
    {
        ASSERT_EQ(6u, area->GetBoids().size()) << "NumBoids_5 of the values";
        for (const std::shared_ptr<Boid>& fish : area->GetBoids())
        {
            EXPECT_FALSE(fish->GetEntity()->getVisible()) << fish->GetEntity()->getName();
            EXPECT_NE(underwater.end(), std::find(underwater.begin(), underwater.end(), fish->GetEntity()));
        }
    }
    EXPECT_FALSE(m_Garden->sceneManager->getEntity("Fish01")->getVisible()) << "the templates hide";
}

TEST_F(PetaluneSceneTest, MoreSchoolsJoinButNoneLeave)
{
    m_Garden->tuning.SetParameter("Boids.NumGroups", 7.0f);
    ASSERT_EQ(7u, m_Garden->GetFishAreas().size());
    EXPECT_TRUE(m_Garden->tuning.HasParameter("Boids.FishGroup07.NumBoids_5"));
    m_Garden->tuning.SetParameter("Boids.NumGroups", 2.0f);
    EXPECT_EQ(7u, m_Garden->GetFishAreas().size());
    m_Garden->tuning.SetParameter("Boids.NumGroups", 7.5f);
    EXPECT_EQ(8u, m_Garden->GetFishAreas().size()) << "a fraction makes one more";

    // Clone numbers run on from one school to the next.
    const auto& first = m_Garden->GetFishAreas()[0]->GetBoids();
    const auto& second = m_Garden->GetFishAreas()[1]->GetBoids();
    EXPECT_EQ(CloneNumber(first.back()) + 1, CloneNumber(second.front()));
}

TEST_F(PetaluneSceneTest, EachSchoolSharesOneSizeBetweenItsBounds)
{
    const std::shared_ptr<CFishBoidArea>& school = m_Garden->GetFishAreas()[0];
    m_Garden->tuning.SetParameter("Boids.FishGroup01.SetToAll.ScaleMin", 1.5f);
    m_Garden->tuning.SetParameter("Boids.FishGroup01.SetToAll.ScaleMax", 1.5f);
    for (const std::shared_ptr<Boid>& fish : school->GetBoids())
        EXPECT_EQ(1.5f, fish->m_Scale);
    m_Garden->tuning.SetParameter("Boids.FishGroup01.SetToAll.ScaleMin", 2.0f);
    m_Garden->tuning.SetParameter("Boids.FishGroup01.SetToAll.ScaleMax", 1.0f);
    const float size = school->GetBoids().front()->m_Scale;
    EXPECT_GT(size, 1.0f);
    EXPECT_LE(size, 2.0f);
    for (const std::shared_ptr<Boid>& fish : school->GetBoids())
        EXPECT_EQ(size, fish->m_Scale);
}

TEST_F(PetaluneSceneTest, TheWaterfallRefractsLittleWhateverTheValuesSay)
{
    EXPECT_FLOAT_EQ(0.03f, m_Garden->tuning.GetParameterRecord("Waterfall.RefractIntensity").Value);
    EXPECT_FLOAT_EQ(0.5f, m_Garden->tuning.GetParameterRecord("Waterfall.DepthAttenuation").Value);
}

TEST_F(PetaluneSceneTest, LeavesFallOverThePondAlone)
{
    ASSERT_EQ(1u, m_Garden->GetLeafFalls().size()) << "Leaffall_01 names no area";
    const LeafFall& pond = *m_Garden->GetLeafFalls().at("Pond");
    ASSERT_EQ(2u, pond.areaNodes.size());
    EXPECT_EQ("Leaffall_Pond01", pond.areaNodes[0]->getName());
    EXPECT_EQ("Leaffall_Pond02", pond.areaNodes[1]->getName());
    ASSERT_EQ(1u, pond.leafModels.size());
    EXPECT_EQ("Leaf_Pond7", pond.leafModels[0]->getName());
    EXPECT_TRUE(m_Harness->Log().Contains("Failed to find leaffall area for leaf Leaf_Path1."));
    EXPECT_FALSE(m_Garden->sceneManager->getEntity("Bench_reflect")->getVisible());
}

TEST_F(PetaluneSceneTest, TheShadeBoxesMakeOneGroupThatDarkensAFishInside)
{
    ASSERT_EQ(1u, m_Garden->GetShadowVolumes()->GetGroups().size());
    EXPECT_EQ(3u, m_Garden->GetShadowVolumes()->GetGroups()[0].size());
    EXPECT_TRUE(m_Garden->tuning.HasParameter("ShadowVolumes.MinFactor_01"));
    EXPECT_TRUE(m_Garden->tuning.HasParameter("ShadowVolumes.FadeTime_01"));
    EXPECT_FALSE(m_Garden->tuning.HasParameter("ShadowVolumes.MinFactor_02"));

    // A fish held inside the first box fades toward the box's factor.
    const std::shared_ptr<Boid>& fish = m_Garden->GetFishAreas()[0]->GetBoids().front();
    const Ogre::Vector3 inside =
        m_Garden->sceneManager->getEntity("Shadow_Box1")->getParentSceneNode()->_getDerivedPosition();
    for (int i = 0; i < 75; ++i)
    {
        fish->m_Position = inside;
        m_Harness->Frame();
    }
    const CShadowVolumes::ShadowedObject* shaded =
        m_Garden->GetShadowVolumes()->FindShadowedObject(fish->GetEntity()->getName());
    ASSERT_TRUE(shaded);
    EXPECT_NEAR(0.35f, shaded->ambientFactor, 0.05f) << "ShadowVolumes.MinFactor_01 of the values";
}

// The pond's surface is drawn over its bed: the bed alone is brown, seen
// through the water it takes the water's blue-green tint.
TEST_F(PetaluneSceneTest, ThePondTintsItsBedSeenFromTheCamera)
{
    m_Harness->Frame(40);
    Ogre::Camera* camera = m_Garden->GetCurrentCamera();
    ASSERT_TRUE(camera);
    // Right of the leaf stream and clear of the mirrored trees.
    const Ogre::Vector3 onThePond =
        camera->getProjectionMatrix() * (camera->getViewMatrix() * Ogre::Vector3(2500.0f, 6500.0f, -700.0f));
    const unsigned x = static_cast<unsigned>((onThePond.x + 1.0f) / 2.0f * m_Harness->Width());
    const unsigned y = static_cast<unsigned>((1.0f - onThePond.y) / 2.0f * m_Harness->Height());
    const auto channels = [](uint32_t pixel) { return std::make_pair((pixel >> 16) & 0xff, pixel & 0xff); };

    const auto [waterRed, waterBlue] = channels(m_Harness->PixelAt(x, y));
    m_Garden->sceneManager->getEntity("Water01")->setVisible(false);
    m_Harness->Frame();
    const auto [bedRed, bedBlue] = channels(m_Harness->PixelAt(x, y));

    EXPECT_GT(bedRed, bedBlue) << "the bare bed";
    EXPECT_GT(waterBlue, waterRed) << "the water over it";
}
