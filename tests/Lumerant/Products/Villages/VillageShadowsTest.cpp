// The village shadows on the harbour village's kit: the silhouettes that
// fade under the archway's bridge volume, the receivers' twins, the shade
// box that darkens a unit and the values read once per process.
#include "HathercombeHarness.h"

#include "Lumerant/TestSupport/KitCopies.h"

#include "Common/Shadows/CShadowVolumes.h"
#include "Common/Tuning/OncePerProcess.h"

#include <CUnit.h>
#include <VillageFeatures.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using VillageFeatures::kArchX;
// The archway's volume: x from kArchX - 200 to kArchX + 200, y from 150 to 450.
const float kVolumeLeft = kArchX - 200.0f;

// A village that moves one receiver into the engine's last render queue once its files are loaded.
class LastQueueVillage : public Hathercombe
{
public:
    bool LoadScene() override
    {
        Hathercombe::LoadScene();
        sceneManager->getEntity("Street01")->setRenderQueueGroup(Ogre::RENDER_QUEUE_MAX);
        return true;
    }
};

// Takes the camera out of the scene file.
void WithoutCamera(const std::string& sceneFile, const std::string& camera)
{
    std::ifstream in(sceneFile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ScenePack::Scene scene;
    scene.ParseFromString(bytes);
    auto* cameras = scene.mutable_camera();
    cameras->erase(std::remove_if(cameras->begin(), cameras->end(),
                                  [&camera](const ScenePack::Camera& c) { return c.object().name() == camera; }),
                   cameras->end());
    std::ofstream(sceneFile, std::ios::binary | std::ios::trunc) << scene.SerializeAsString();
}

// The darkest red of the silhouette texture (the clear grey is 127 or 128).
uint8_t DarkestShadow(const ProjectedShadowPass& pass)
{
    const Ogre::TexturePtr& texture = pass.GetTexture();
    std::vector<uint8_t> rgba(texture->getWidth() * texture->getHeight() * 4);
    const Ogre::PixelBox box(texture->getWidth(), texture->getHeight(), 1, Ogre::PF_BYTE_RGBA, rgba.data());
    texture->getBuffer()->blitToMemory(box);
    uint8_t darkest = 255;
    for (size_t i = 0; i < rgba.size(); i += 4)
        darkest = std::min(darkest, rgba[i]);
    return darkest;
}
}

TEST(VillageShadowsTest, TheBridgeVolumeFadesTheShadowOutsideItAndHidesItWithin)
{
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    const VillageBase& village = Village(*harness);
    const BridgeVolumes& volumes = village.GetBridgeVolumes();
    ASSERT_EQ(volumes.Volumes().size(), 1u);
    EXPECT_EQ(volumes.Volumes().front().size(), 4u);
    EXPECT_FALSE(village.sceneManager->getEntity("Bridge_volume01")->getVisible());
    const struct
    {
        Ogre::Vector3 point;
        float fadeDistance;
        float fade;
    } cases[] = {
        {{kArchX, 300, 0}, 200, 0.0f},
        {{kArchX + 150, 200, 500}, 200, 0.0f},
        {{kVolumeLeft - 200, 300, 0}, 200, 1.0f},
        {{kVolumeLeft - 500, 300, 0}, 200, 1.0f},
        {{kVolumeLeft - 100, 300, 0}, 200, 0.5f},
        // Off a corner: the distance to the edge between two faces.
        {{kVolumeLeft - 30, 110, 0}, 100, 0.5f},
        {{kVolumeLeft - 1, 300, 0}, 0, 1.0f},
        {{kArchX, 300, 0}, 0, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.point << " over " << c.fadeDistance);
        EXPECT_NEAR(volumes.Fade(c.point, c.fadeDistance), c.fade, 1e-4f);
    }
}

TEST(VillageShadowsTest, AUnitUnderTheArchwayThrowsNoShadowAndOneBesideItHalfItsShadow)
{
    ForgetValuesReadOncePerProcess();
    SceneHarnessOptions options = HathercombeOptions();
    // Four steps of 50: the shadow is whole 200 units away from the volume.
    UseValues(options, "Shadow.BridgeFadeDistance 4\n");
    auto harness = LoadHathercombe(options);
    ASSERT_TRUE(harness);
    const VillageBase& village = Village(*harness);
    const std::vector<TUnitEntityList>& records = village.GetUnitEntityLists();
    ASSERT_GE(records.size(), 3u);
    records[0].unit->SetPosition({kArchX, 300, 0});
    records[1].unit->SetPosition({kVolumeLeft - 100, 300, 0});
    records[2].unit->SetPosition({kVolumeLeft - 900, 300, 0});
    const std::vector<float> strengths = village.UnitShadowStrengths();
    EXPECT_FLOAT_EQ(strengths[0], 0.0f);
    EXPECT_NEAR(strengths[1], 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(strengths[2], 1.0f);
}

TEST(VillageShadowsTest, TheSilhouettesTakeTheColourOfTheFirstSceneOfTheProcess)
{
    ForgetValuesReadOncePerProcess();
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    const ProjectedShadowPass* pass = Village(*harness).GetShadowPass();
    ASSERT_TRUE(pass && pass->IsActive());
    harness->Frame(3);
    // The kit's shadow colour is 0.25: far from the archway a unit throws it whole.
    EXPECT_NEAR(DarkestShadow(*pass), 64, 3);
    harness->App()->tuning.SetParameter("Shadow.Color.R", 1.0f);
    harness->Frame(2);
    EXPECT_NEAR(DarkestShadow(*pass), 64, 3) << "the colour is read once per process";
}

TEST(VillageShadowsTest, SkinnedUnitsThrowTheirSilhouettesWithTheSkinningPass)
{
    ForgetValuesReadOncePerProcess();
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    const VillageBase& village = Village(*harness);
    const ProjectedShadowPass* pass = village.GetShadowPass();
    ASSERT_TRUE(pass && pass->IsActive());
    size_t skinned = 0;
    for (const TUnitEntityList& record : village.GetUnitEntityLists())
    {
        Ogre::Entity* own = record.unit->GetEntity();
        if (own->hasSkeleton() && own->isHardwareAnimationEnabled())
            ++skinned;
    }
    ASSERT_GE(skinned, 2u) << "the kit's walkers are skinned on the graphics card";
    Ogre::Pass* skinning = Ogre::MaterialManager::getSingleton()
                               .getByName("ShadowSkinning", Ogre::RGN_AUTODETECT)
                               ->getTechnique(0)
                               ->getPass(0);
    // The walkers' silhouettes (the kit's shadow colour 0.25 is 64) come and
    // go with what the skinning pass writes.
    const struct
    {
        bool writes;
        int darkest;
    } cases[] = {{true, 64}, {false, 128}, {true, 64}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.writes ? "the skinning pass draws" : "the skinning pass writes no colour");
        skinning->setColourWriteEnabled(c.writes);
        harness->Frame(2);
        EXPECT_NEAR(DarkestShadow(*pass), c.darkest, 3);
    }
}

TEST(VillageShadowsTest, ReceiversGetTwinsDrawnRightAfterThemAndATwinOfTheLastQueueComesFirst)
{
    EnterTestWorkingFolder();
    SceneHarness harness(new LastQueueVillage(), HathercombeOptions());
    ASSERT_TRUE(harness.Load());
    const VillageBase& village = *static_cast<VillageBase*>(harness.App());
    Ogre::SceneManager* scene = village.sceneManager;
    ASSERT_TRUE(scene->hasEntity("Street01_shadow"));
    EXPECT_EQ(scene->getEntity("Street01_shadow")->getRenderQueueGroup(), 0);
    EXPECT_EQ(scene->getEntity("Landscape01_shadow")->getRenderQueueGroup(),
              scene->getEntity("Landscape01")->getRenderQueueGroup() + 1);
    // The quay's twin comes with the scene files: reused, shown as the quay is.
    EXPECT_EQ(scene->getEntity("Quay01_shadow")->getVisible(), scene->getEntity("Quay01")->getVisible());
    for (const char* twin : {"Street01_shadow", "Landscape01_shadow", "Quay01_shadow"})
        EXPECT_EQ(scene->getEntity(twin)->getSubEntity(0)->getMaterialName(), "ProjShadowSolid") << twin;
    EXPECT_EQ(village.GetShadowReceivers().Twins().size(), 3u) << "a line naming no entity is skipped";
}

TEST(VillageShadowsTest, WithoutItsCameraTheVillageLogsOnceAndDrawsNoShadows)
{
    SceneHarnessOptions options = HathercombeOptions();
    const std::string kit = CopyKitWithout(SceneKits::FolderOf("HathercombeWallpaper"), "hathercombe.SSS", {});
    WithoutCamera(kit + "/hathercombe.SSS", "Cam_shadow01");
    options.folders.insert(options.folders.begin(), kit);
    auto harness = LoadHathercombe(options);
    ASSERT_TRUE(harness);
    const ProjectedShadowPass* pass = Village(*harness).GetShadowPass();
    ASSERT_NE(pass, nullptr);
    EXPECT_FALSE(pass->IsActive());
    EXPECT_EQ(LinesWith(harness->Log(), "no shadow camera"), 1u);
    EXPECT_TRUE(Village(*harness).GetShadowReceivers().Twins().empty());
    harness->Frame(2);
}

TEST(VillageShadowsTest, AUnitInTheShadeBoxDarkensOverTheFadeTimeAndRecoversOutside)
{
    SceneHarnessOptions options = HathercombeOptions();
    UseValues(options, "ShadowVolumes.MinFactor_01 0.2\nShadowVolumes.FadeTime_01 2\n");
    auto harness = LoadHathercombe(options);
    ASSERT_TRUE(harness);
    VillageBase& village = Village(*harness);
    CShadowVolumes* volumes = village.GetShadowVolumes();
    ASSERT_NE(volumes, nullptr);
    ASSERT_EQ(volumes->GetGroups().size(), 1u);
    EXPECT_FLOAT_EQ(volumes->GetGroups()[0].front().factor, 0.2f);
    const TUnitEntityList& walker = village.GetUnitEntityLists().front();
    ASSERT_NE(walker.shadowVolumeRecord, nullptr);
    Ogre::SceneNode* node = walker.shadowVolumeRecord->positionNode;
    const auto stepAt = [&](const Ogre::Vector3& place, int frames) {
        for (int i = 0; i < frames; ++i)
        {
            // The shade is tested before the units move on.
            node->_setDerivedPosition(place);
            harness->Frame(1);
        }
    };
    const Ogre::Vector3 inside(VillageFeatures::kAwningX, 300, 100);
    // Frames of 1/30 s: a second is half the fade.
    stepAt(inside, 30);
    const float halfway = walker.shadowVolumeRecord->diffuseFactor;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    stepAt(inside, 60);
    EXPECT_LT(walker.shadowVolumeRecord->diffuseFactor, 0.1f);
    EXPECT_LT(walker.shadowVolumeRecord->ambientFactor, 0.3f);
    stepAt({-2500, 300, 100}, 90);
    EXPECT_GT(walker.shadowVolumeRecord->diffuseFactor, 0.9f);
}

TEST(VillageShadowsTest, AVillageWithoutAShadeBoxHasNoShadeParameters)
{
    SceneHarnessOptions options = HathercombeOptions();
    const std::string kit =
        CopyKitWithout(SceneKits::FolderOf("HathercombeWallpaper"), "hathercombe.SSS", {"Shadow_Box01"});
    options.folders.insert(options.folders.begin(), kit);
    auto harness = LoadHathercombe(options);
    ASSERT_TRUE(harness);
    VillageBase& village = Village(*harness);
    EXPECT_TRUE(village.GetShadowVolumes()->GetGroups().empty());
    for (const TUnitEntityList& record : village.GetUnitEntityLists())
        if (record.shadowVolumeRecord)
            EXPECT_FLOAT_EQ(record.shadowVolumeRecord->diffuseFactor, 1.0f);
}
