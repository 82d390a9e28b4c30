// The plants' shadows on the koi, on the pond's kit under the harness: where
// the shadow picture puts them, the set-up's threshold, the switch, the
// colour link, and the projector's groups.
#include "Lotavane/Lotavane/Lotavane.h"
#include "Lotavane/Shadows/CCaster.h"
#include "Lotavane/Shadows/CDummyCaster.h"
#include "Lotavane/Shadows/CShadowProjector.h"

#include <BatchesSentBy.h>
#include <GlowVisibilityMask.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Lotavane3D;

namespace
{
class ShadowProjectorTest : public ::testing::Test
{
protected:
    void Load()
    {
        EnterTestWorkingFolder();
        SceneHarnessOptions options;
        options.AddContentFolder(TestPaths::BinDir() + "/Resources/Lotavane");
        options.options["FishCount"] = "2";
        pond = new CLotavane();
        pond->underwaterTextureWidth = 256;
        harness = std::make_unique<SceneHarness>(pond, options);
        ASSERT_TRUE(harness->Load());
    }

    Ogre::Entity* KoiBody() const { return pond->sceneManager->getEntity("Fish01_body01"); }


    unsigned BatchesOfAnUpdate() const
    {
        return BatchesSentBy([this] { pond->ShadowProjector()->Update(); });
    }

    static Ogre::TextureUnitState* ShadowUnit(Ogre::Entity* entity)
    {
        return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState("Shadow");
    }

    CLotavane* pond = nullptr;
    std::unique_ptr<SceneHarness> harness;
};

// The red of the picture at a texture position, rows as the sampler reads them.
uint8_t ShadowProjectorRedAt(const std::vector<uint8_t>& texels, size_t size, float u, float v)
{
    const auto column = static_cast<size_t>(std::clamp(u, 0.0f, 0.999f) * size);
    const auto row = static_cast<size_t>(std::clamp(v, 0.0f, 0.999f) * size);
    return texels[4 * (row * size + column)];
}
}

TEST_F(ShadowProjectorTest, TheKoiFindEachPlantsShadowUnderItNotMirrored)
{
    Load();
    harness->Frame(2);
    CShadowProjector* projector = pond->ShadowProjector();
    ASSERT_TRUE(projector);
    ASSERT_EQ(projector->PairCount(), 1u);
    EXPECT_TRUE(projector->IsEnabled());
    ASSERT_TRUE(projector->Blur(0));
    const Ogre::TexturePtr& picture = projector->Receiver(0)->CurrentTexture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(ShadowUnit(KoiBody())->getTextureName(), picture->getName());
    const auto size = static_cast<size_t>(picture->getWidth());
    std::vector<uint8_t> texels(4 * size * size);
    picture->getBuffer()->blitToMemory(Ogre::PixelBox(size, size, 1, Ogre::PF_BYTE_RGBA, texels.data()));

    // The koi look the picture up through their own projection.
    const Ogre::GpuProgramParametersSharedPtr vertex =
        KoiBody()->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getVertexProgramParameters();
    float m[16] = {};
    vertex->_readRawConstants(vertex->getConstantDefinition("matShadowProjection").physicalIndex, 16, m);
    const Ogre::Matrix4 projection(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12],
                                   m[13], m[14], m[15]);
    for (const char* plant : {"Waterlily01", "Waterlily03"})
    {
        SCOPED_TRACE(plant);
        const Ogre::Vector3 at = pond->sceneManager->getSceneNode(plant)->_getDerivedPosition();
        const Ogre::Vector4 clip = projection * Ogre::Vector4(at.x, at.y, -40.0f, 1.0f);
        const float u = 0.5f + 0.5f * clip.x / clip.w, v = 0.5f - 0.5f * clip.y / clip.w;
        ASSERT_GT(std::abs(u - 0.5f), 0.05f);
        ASSERT_GT(std::abs(v - 0.5f), 0.05f);
        const uint8_t under = ShadowProjectorRedAt(texels, size, u, v);
        // The shadow colour's red is 0.35; around it the picture is white.
        EXPECT_LT(under, 150);
        EXPECT_GT(ShadowProjectorRedAt(texels, size, 1.0f - u, v), under + 60);
        EXPECT_GT(ShadowProjectorRedAt(texels, size, u, 1.0f - v), under + 60);
    }
}

TEST_F(ShadowProjectorTest, BelowOneTheSetUpOnlyWhitensTheKoi)
{
    Load();
    pond->tuning.SetParameter("EnableShadow", 0.5f);
    harness->Frame(2);
    EXPECT_FALSE(pond->ShadowProjector());
    EXPECT_EQ(ShadowUnit(KoiBody())->getTextureName(), "white.png");
    // Switched off and on again without a picture the koi stay white.
    pond->m_shadowsOn = false;
    harness->Frame();
    pond->m_shadowsOn = true;
    harness->Frame();
    EXPECT_EQ(ShadowUnit(KoiBody())->getTextureName(), "white.png");
}

TEST_F(ShadowProjectorTest, TheSwitchAndTheColourRedrawOnlyWhatTheyChange)
{
    Load();
    // Off before the set-up holds.
    pond->m_shadowsOn = false;
    harness->Frame(2);
    ASSERT_TRUE(pond->ShadowProjector());
    EXPECT_EQ(ShadowUnit(KoiBody())->getTextureName(), "white.png");
    pond->m_shadowsOn = true;
    harness->Frame();
    CShadowProjector& projector = *pond->ShadowProjector();
    const std::string picture = projector.Receiver(0)->CurrentTexture()->getName();
    EXPECT_EQ(ShadowUnit(KoiBody())->getTextureName(), picture);

    auto& caster = dynamic_cast<CCaster&>(*projector.Caster(0));
    EXPECT_TRUE(caster.IsRendered());
    pond->tuning.SetParameter("Shadow.Color.Fish.r", 0.5f);
    EXPECT_FALSE(caster.IsRendered());
    EXPECT_FALSE(projector.Blur(0)->rendered);
    harness->Frame();
    EXPECT_TRUE(caster.IsRendered());
    EXPECT_TRUE(projector.Blur(0)->rendered);
    // The silhouettes are drawn in the new colour with the picture's alpha.
    const Ogre::TextureUnitState* silhouette =
        pond->sceneManager->getEntity("Waterlily01")->getSubEntity(0)->getMaterial()->getTechnique("Shadow")->getPass(0)->getTextureUnitState(0);
    EXPECT_EQ(silhouette->getColourBlendMode().operation, Ogre::LBX_SOURCE1);
    EXPECT_EQ(silhouette->getColourBlendMode().source1, Ogre::LBS_MANUAL);
    EXPECT_FLOAT_EQ(silhouette->getColourBlendMode().colourArg1.r, 0.5f);
    EXPECT_EQ(silhouette->getAlphaBlendMode().source1, Ogre::LBS_TEXTURE);
}

TEST_F(ShadowProjectorTest, AnEmptyCasterGroupProjectsWhiteAndARefusedSizeFallsBack)
{
    Load();
    harness->Frame();
    Ogre::Camera* camera = pond->sceneManager->getCamera("SCamera01");
    {
        CShadowProjector projector(pond->sceneManager, {{}, {KoiBody()}}, {{512, 128}}, camera, {true});
        ASSERT_EQ(projector.PairCount(), 1u);
        EXPECT_TRUE(dynamic_cast<CDummyCaster*>(projector.Caster(0)));
        EXPECT_FALSE(projector.Blur(0));
        projector.Update();
        EXPECT_EQ(ShadowUnit(KoiBody())->getTextureName(), "white.png");
        // A receiving group without entities makes no pair.
        CShadowProjector none(pond->sceneManager, {{KoiBody()}, {}}, {{512, 128}}, camera, {true});
        EXPECT_EQ(none.PairCount(), 0u);
    }
    Ogre::Entity* lily = pond->sceneManager->getEntity("Waterlily02");
    CCaster caster({lily}, {1 << 20, 128}, camera, true, pond->sceneManager, TakeGlowVisibilityFlag());
    ASSERT_TRUE(caster.IsValid());
    EXPECT_EQ(caster.GetTexture()->getWidth(), 128u);
    EXPECT_TRUE(lily->getVisibilityFlags() & caster.Mask());
}

TEST_F(ShadowProjectorTest, AStillPondDrawsNothingAndAWiderShadowCameraIsDrawnAndProjectedAgain)
{
    Load();
    harness->Frame(2);
    ASSERT_TRUE(pond->ShadowProjector());
    EXPECT_EQ(0u, BatchesOfAnUpdate());

    // The koi read the picture with the shadow camera's projection of the moment.
    Ogre::Camera* camera = pond->sceneManager->getCamera("SCamera01");
    pond->tuning.SetParameter("Shadow.Projective.Width", camera->getOrthoWindowWidth());
    EXPECT_GT(BatchesOfAnUpdate(), 0u);
    EXPECT_EQ(0u, BatchesOfAnUpdate());
    const Ogre::Matrix4 expected = camera->getProjectionMatrix() * Ogre::Matrix4(camera->getViewMatrix());
    const Ogre::GpuProgramParametersSharedPtr parameters =
        KoiBody()->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getVertexProgramParameters();
    const float* projection =
        parameters->getFloatPointer(parameters->getConstantDefinition("matShadowProjection").physicalIndex);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(expected[i / 4][i % 4], projection[i]) << i;
}

TEST_F(ShadowProjectorTest, WhileThePondIsOutOfViewARecolouredShadowWaitsAndIsDrawnWhenItIsSeenAgain)
{
    Load();
    harness->Frame(2);
    ASSERT_TRUE(pond->ShadowProjector());
    CShadowProjector& projector = *pond->ShadowProjector();
    auto& caster = dynamic_cast<CCaster&>(*projector.Caster(0));

    // Raised above the shadow camera and turned to the sky, the camera sees
    // nothing of what the shadow camera sees.
    Ogre::SceneNode* node = pond->camera->getParentSceneNode();
    const Ogre::Quaternion facing = node->getOrientation();
    const Ogre::Vector3 standing = node->getPosition();
    node->translate(0.0f, 0.0f, 2000.0f);
    node->pitch(Ogre::Degree(180.0f));
    pond->tuning.SetParameter("Shadow.Color.Fish.r", 0.5f);
    EXPECT_EQ(0u, BatchesOfAnUpdate());
    EXPECT_FALSE(caster.IsRendered());
    EXPECT_FALSE(projector.Blur(0)->rendered);

    node->setPosition(standing);
    node->setOrientation(facing);
    EXPECT_GT(BatchesOfAnUpdate(), 0u);
    EXPECT_TRUE(caster.IsRendered());
    EXPECT_TRUE(projector.Blur(0)->rendered);
}

TEST_F(ShadowProjectorTest, ACasterThatIsNotStaticIsDrawnAgainOnlyWhenOneOfItsEntitiesMoved)
{
    Load();
    harness->Frame();
    Ogre::Entity* lily = pond->sceneManager->getEntity("Waterlily02");
    CCaster caster({lily}, {128, 128}, pond->sceneManager->getCamera("SCamera01"), false, pond->sceneManager,
                   TakeGlowVisibilityFlag());
    ASSERT_TRUE(caster.IsValid());
    const auto batches = [&caster] { return BatchesSentBy([&caster] { caster.Render(); }); };
    EXPECT_GT(batches(), 0u);
    EXPECT_EQ(0u, batches());
    lily->getParentSceneNode()->translate(5.0f, 0.0f, 0.0f);
    EXPECT_GT(batches(), 0u);
    EXPECT_EQ(0u, batches());
    caster.Invalidate();
    EXPECT_GT(batches(), 0u);
}
