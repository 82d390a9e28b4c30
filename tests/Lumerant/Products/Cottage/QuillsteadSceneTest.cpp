// The day cottage on its kit under the harness: its depth shadows and their
// lists, the heads and what they look at, the sun without occlusion queries,
// the bells and the river.
#include "CottageScene.h"
#include "Lumerant/TestSupport/KitCopies.h"

#include "Cottage/Quillstead/Quillstead.h"

#include "Common/Modifiers/CameraAwareTargetedHeadRotationModifier.h"

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <UnitController.h>
#include <UnitManager.h>
#include <CUnit.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
Quillstead& QuillsteadSceneOf(const SceneHarness& harness)
{
    return *static_cast<Quillstead*>(harness.App());
}

bool MaterialExists(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().resourceExists(name, Ogre::RGN_DEFAULT) ||
           static_cast<bool>(Ogre::MaterialManager::getSingleton().getByName(name));
}

bool Holds(const CRandomSelector<Ogre::SceneNode*>& group, const Ogre::SceneNode* node)
{
    return std::find(group.m_Items.begin(), group.m_Items.end(), node) != group.m_Items.end();
}

// The texels of a depth picture as it holds them.
std::vector<uint8_t> DepthTexels(const CDepthShadows& shadows)
{
    const Ogre::TexturePtr& texture = shadows.GetDepthTexture();
    const Ogre::PixelBox all(texture->getWidth(), texture->getHeight(), 1, texture->getFormat());
    std::vector<uint8_t> texels(all.getConsecutiveSize());
    texture->getBuffer()->blitToMemory(Ogre::PixelBox(all.getWidth(), all.getHeight(), 1, all.format, texels.data()));
    return texels;
}

// Writes a texel of the depth picture that no clearing or drawing gives.
void MarkCornerTexel(const CDepthShadows& shadows)
{
    const Ogre::TexturePtr& texture = shadows.GetDepthTexture();
    std::vector<uint8_t> marker(Ogre::PixelUtil::getNumElemBytes(texture->getFormat()), 0x5a);
    texture->getBuffer()->blitFromMemory(Ogre::PixelBox(1, 1, 1, texture->getFormat(), marker.data()),
                                         Ogre::Box(0, 0, 1, 1));
}

bool CornerTexelMarked(const CDepthShadows& shadows)
{
    const std::vector<uint8_t> texels = DepthTexels(shadows);
    const size_t size = Ogre::PixelUtil::getNumElemBytes(shadows.GetDepthTexture()->getFormat());
    return std::all_of(texels.begin(), texels.begin() + static_cast<long>(size), [](uint8_t b) { return b == 0x5a; });
}

// Quillstead without the depth shadows' camera.
class QuillsteadWithoutShadowCamera : public Quillstead
{
public:
    bool LoadScene() override
    {
        Quillstead::LoadScene();
        sceneManager->destroyCamera("Camera_shadow_global_01");
        return true;
    }
};

class QuillsteadSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { ForgetValuesReadOncePerProcess(); }
    void TearDown() override { ForgetValuesReadOncePerProcess(); }
};

TEST_F(QuillsteadSceneTest, TheReceiversOptionWordsCloneAndTuneAsTheySay)
{
    auto harness = QuillsteadScene().Load(new Quillstead());
    ASSERT_TRUE(harness);
    Quillstead& scene = QuillsteadSceneOf(*harness);
    ASSERT_TRUE(scene.HasDepthShadows());
    EXPECT_FALSE(scene.AreUnitShadowsEnabled());
    EXPECT_EQ(scene.GetShadowPass(), nullptr);
    TuningControl& tuning = scene.tuning;
    const struct
    {
        const char* entity;
        const char* material;
        bool cloned;
        bool threshold;
        bool depthBias;
    } cases[] = {{"Meadow01", "Grass 01", true, false, false},
                 {"Unit_walk01", "Walk field 01", false, true, false},
                 {"Cottage_walls01", "Cottage wall 01", true, true, true}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(MaterialExists(std::string(c.material) + "_DepthShadows"), c.cloned) << c.entity;
        EXPECT_EQ(tuning.HasParameter(std::string("DepthShadows.Landscape.CustomShadowThreshold.") + c.entity),
                  c.threshold)
            << c.entity;
        EXPECT_EQ(tuning.HasParameter(std::string("DepthShadows.Landscape.CustomDepthBias.") + c.entity), c.depthBias)
            << c.entity;
    }
    // A material already made for the depth shadows is not made again.
    Ogre::ResourceManager::ResourceMapIterator materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements())
        EXPECT_EQ(materials.getNext()->getName().find("_DepthShadows_DepthShadows"), std::string::npos);
}

TEST_F(QuillsteadSceneTest, AHoppingRabbitDrawsTheDepthPicturesAgainOnlyAroundItself)
{
    auto harness = QuillsteadScene().Load(new Quillstead());
    ASSERT_TRUE(harness);
    const Quillstead& scene = QuillsteadSceneOf(*harness);
    ASSERT_TRUE(scene.HasDepthShadows());
    harness->Frame(5);
    const Ogre::Node* rabbit = scene.sceneManager->getEntity("Rabbit_01")->getParentNode();
    for (const CDepthShadows* shadows : {&scene.GetDepthShadows().units, &scene.GetDepthShadows().landscape})
    {
        const std::vector<uint8_t> before = DepthTexels(*shadows);
        MarkCornerTexel(*shadows);
        ASSERT_TRUE(CornerTexelMarked(*shadows));
        const Ogre::Vector3 from = rabbit->_getDerivedPosition();
        harness->Frame();
        // The rabbit alone moved: its shadow is drawn again, the far corner is left as it was.
        ASSERT_NE(rabbit->_getDerivedPosition(), from);
        EXPECT_NE(DepthTexels(*shadows), before);
        EXPECT_TRUE(CornerTexelMarked(*shadows));
    }
}

TEST_F(QuillsteadSceneTest, TheDepthPicturesDrawnAgainInPartsEqualThemDrawnWhole)
{
    auto harness = QuillsteadScene().Load(new Quillstead());
    ASSERT_TRUE(harness);
    Quillstead& scene = QuillsteadSceneOf(*harness);
    ASSERT_TRUE(scene.HasDepthShadows());
    harness->Frame(40);
    const DepthShadowPair& shadows = scene.GetDepthShadows();
    const std::vector<uint8_t> units = DepthTexels(shadows.units);
    const std::vector<uint8_t> landscape = DepthTexels(shadows.landscape);
    // New textures, drawn whole from the same scene.
    for (const char* prefix : {"DepthShadows.Units", "DepthShadows.Landscape"})
    {
        const std::string width = std::string(prefix) + ".DepthTexture.Width";
        const float asked = scene.tuning.GetParameter(width, 0.0f).Value;
        scene.tuning.SetParameter(width, asked * 2.0f);
        scene.tuning.SetParameter(width, asked);
    }
    const_cast<DepthShadowPair&>(shadows).Update();
    EXPECT_TRUE(DepthTexels(shadows.units) == units);
    EXPECT_TRUE(DepthTexels(shadows.landscape) == landscape);
}

TEST_F(QuillsteadSceneTest, WithoutItsCameraTheSceneHasNoDepthShadows)
{
    auto harness = QuillsteadScene().Load(new QuillsteadWithoutShadowCamera());
    ASSERT_TRUE(harness);
    EXPECT_FALSE(QuillsteadSceneOf(*harness).HasDepthShadows());
    EXPECT_FALSE(MaterialExists("Grass 01_DepthShadows"));
    harness->Frame(3);
}

TEST_F(QuillsteadSceneTest, EveryHeadLooksAtTheFamilyTheRabbitAndTheDog)
{
    auto harness = QuillsteadScene().Load(new Quillstead());
    ASSERT_TRUE(harness);
    Quillstead& scene = QuillsteadSceneOf(*harness);
    const auto& heads = scene.GetHeads();
    ASSERT_EQ(heads.size(), 6u);
    Ogre::SceneNode* rabbit = scene.GetUnitController()->GetUnitManager()->FindUnit("Rabbit_01")->GetSceneNode();
    Ogre::SceneNode* dog = scene.sceneManager->getSceneNode("Dog_sit_armature#Dog_photoHead");
    for (size_t i = 0; i < heads.size(); ++i)
    {
        const auto& head = heads[i];
        EXPECT_NE(head.bone, nullptr) << head.node->getName();
        const auto& seen = head.modifier->GetGroup(1);
        EXPECT_TRUE(Holds(seen, head.node)) << head.node->getName();
        EXPECT_TRUE(Holds(seen, rabbit));
        EXPECT_TRUE(Holds(seen, dog));
        // The parents look first at the children.
        EXPECT_EQ(head.modifier->GetGroup(0).m_Items.size(), i < 2 ? 0u : 2u) << head.node->getName();
        // And now and then at a butterfly.
        EXPECT_FALSE(head.modifier->GetGroup(2).m_Items.empty());
    }
    harness->Frame(5);
}

// A unit is a look target when "Rabbit" stands anywhere in its name, in
// that case: the walkers renamed "Walker01_Rabbit" and "Walker02_rabbit",
// only the first is looked at.
TEST_F(QuillsteadSceneTest, OnlyUnitsNamedRabbitWithItsCapitalAreLookedAt)
{
    WalkScene cottage = QuillsteadScene();
    cottage.kit = CopyKitWithout(SceneKits::FolderOf("QuillsteadWallpaper"), "Quillstead.SSS", {});
    std::string script = TestPaths::ReadTextFile(cottage.kit + "/Units.lua");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"Walker01\"", "\"Walker01_Rabbit\""},
                                   {"\"Walker02\"", "\"Walker02_rabbit\""}})
    {
        const size_t at = script.find(from);
        ASSERT_NE(std::string::npos, at) << from;
        script.replace(at, from.size(), to);
    }
    TestPaths::WriteTextFile(cottage.kit + "/Units.lua", script);
    auto harness = cottage.Load(new Quillstead());
    ASSERT_TRUE(harness);
    Quillstead& scene = QuillsteadSceneOf(*harness);
    const auto node = [&scene](const std::string& unit) {
        CUnit* found = scene.GetUnitController()->GetUnitManager()->FindUnit(unit);
        return found ? found->GetSceneNode() : nullptr;
    };
    ASSERT_NE(nullptr, node("Walker01_Rabbit"));
    ASSERT_NE(nullptr, node("Walker02_rabbit"));
    ASSERT_FALSE(scene.GetHeads().empty());
    for (const auto& head : scene.GetHeads())
    {
        const auto& seen = head.modifier->GetGroup(1);
        EXPECT_TRUE(Holds(seen, node("Walker01_Rabbit"))) << head.node->getName();
        EXPECT_FALSE(Holds(seen, node("Walker02_rabbit"))) << head.node->getName();
    }
}

TEST_F(QuillsteadSceneTest, TheHeadsForgetTheSceneCameraWhenTheSceneGoes)
{
    auto harness = QuillsteadScene().Load(new Quillstead());
    ASSERT_TRUE(harness);
    harness->Frame(2);
    EXPECT_EQ(HeadRotationModifier::TrackedCamera, QuillsteadSceneOf(*harness).GetCurrentCamera());
    harness.reset();
    EXPECT_EQ(HeadRotationModifier::TrackedCamera, nullptr);
}

TEST_F(QuillsteadSceneTest, ThePondFacesTheSkyAndShowsItAmidTheMeadow)
{
    auto harness = QuillsteadScene().Load(new Quillstead());
    ASSERT_TRUE(harness);
    // Past the fade in from black.
    harness->Frame(60);
    Ogre::Camera* camera = QuillsteadSceneOf(*harness).GetCurrentCamera();
    Ogre::Entity* water = QuillsteadSceneOf(*harness).sceneManager->getEntity("Water01");
    const Ogre::AxisAlignedBox box = water->getWorldBoundingBox(true);
    // Points along the middle of the pond that the camera sees, away from
    // the figures by the near shore: the sky's blue there, not the grass's green.
    int seen = 0;
    int bluish = 0;
    for (float u = 0.1f; u < 0.95f; u += 0.1f)
    {
        const Ogre::Vector3 point(box.getMinimum().x + u * box.getSize().x, box.getCenter().y, box.getMaximum().z);
        const Ogre::Vector3 screen = camera->getProjectionMatrix() * (camera->getViewMatrix() * point);
        if (std::fabs(screen.x) >= 0.95f || std::fabs(screen.y) >= 0.95f || screen.z >= 1.0f)
            continue;
        ++seen;
        const uint32_t rgb = harness->PixelAt(static_cast<unsigned int>((screen.x + 1.0f) * 0.5f * harness->Width()),
                                              static_cast<unsigned int>((1.0f - screen.y) * 0.5f * harness->Height()));
        bluish += (rgb & 0xff) > (rgb >> 8 & 0xff);
    }
    ASSERT_GE(seen, 3);
    EXPECT_GE(bluish * 2, seen);
}

TEST_F(QuillsteadSceneTest, WithoutOcclusionQueriesTheSunGlowsWithoutAFlare)
{
    for (bool queries : {true, false})
    {
        auto* quillstead = new Quillstead();
        quillstead->occlusionQueries = [queries]() { return queries; };
        auto harness = QuillsteadScene().Load(quillstead);
        ASSERT_TRUE(harness);
        EXPECT_EQ(QuillsteadSceneOf(*harness).GetLensFlares() != nullptr, queries);
        const nlohmann::json sun = harness->Dump()["entities"]["Sun_billboard_01"];
        EXPECT_EQ(sun["renderQueue"], 40);
        EXPECT_EQ(sun["renderQueuePriority"], 1001);
        harness->Frame(3);
    }
}

TEST_F(QuillsteadSceneTest, TheBellsRingAtTheFirstUpdate)
{
    auto harness = QuillsteadScene().Load(new Quillstead());
    ASSERT_TRUE(harness);
    const CRandomSoundGroup& bells = QuillsteadSceneOf(*harness).GetChurchBells();
    ASSERT_EQ(bells.m_sounds.m_Items.size(), 1u);
    harness->App()->enableSounds(true);
    harness->Frame(1);
    EXPECT_TRUE(bells.m_sounds.m_Items[0]->IsPlaying());
}

// The river sounds are numbered by the program-wide name counter: one after
// the other, higher in every later scene of the process.
TEST_F(QuillsteadSceneTest, TheTwoRiverSoundsTakeConsecutiveNumbers)
{
    int previous = 0;
    for (int load = 0; load < 2; ++load)
    {
        auto harness = QuillsteadScene().Load(new Quillstead());
        ASSERT_TRUE(harness);
        Quillstead& scene = QuillsteadSceneOf(*harness);
        ASSERT_EQ(scene.GetRiverSounds().size(), 2u);
        ASSERT_NE(scene.soundManager, nullptr);
        scene.enableSounds(true);
        int first = 0;
        for (int n = 1; n < 100000 && !first; ++n)
            if (scene.soundManager->GetSound("river" + std::to_string(n)) == scene.GetRiverSounds()[0])
                first = n;
        ASSERT_GT(first, previous);
        EXPECT_EQ(scene.soundManager->GetSound("river" + std::to_string(first + 1)), scene.GetRiverSounds()[1]);
        previous = first + 1;
    }
}
}
