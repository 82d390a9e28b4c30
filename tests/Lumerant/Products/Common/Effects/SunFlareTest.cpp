#include "EffectsTestKit.h"

#include <Common/Effects/SunFlare.h>

#include <CTuningControlListener.h>
#include <LensFlaresSystem.h>
#include <LogCapture.h>
#include <MaterialCloning.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreImage.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreResourceGroupManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

class SunFlareTest : public ::testing::Test
{
protected:
    SunFlareTest()
    {
        // A billboard whose program takes an opacity, on a node of its own scale.
        CloneMaterial("NoiseSmoke", "SunGlow", "General");
        Ogre::Entity* sun = m_Root.GetSceneManager()->createEntity("Sun_billboard_01", Ogre::SceneManager::PT_PLANE);
        sun->setMaterialName("SunGlow");
        m_Node = m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 3000, 500));
        m_Node->setScale(2.0f, 3.0f, 4.0f);
        m_Node->attachObject(sun);
    }

    Ogre::Pass* SunPass() const
    {
        return m_Root.GetSceneManager()->getEntity("Sun_billboard_01")->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    }

    EffectsTestRoot m_Root;
    CTuningControlListener m_Links{&m_Root.tuning};
    Ogre::SceneNode* m_Node = nullptr;
};

TEST_F(SunFlareTest, TheBillboardGlowsWithTunedOpacityAndSize)
{
    SunFlare::BillboardSettings settings;
    settings.linkScale = true;
    SunFlare::DressBillboard(m_Root.GetSceneManager(), m_Links, settings);
    Ogre::Entity* sun = m_Root.GetSceneManager()->getEntity("Sun_billboard_01");
    EXPECT_EQ(19, sun->getRenderQueueGroup());
    Ogre::Pass* pass = SunPass();
    EXPECT_EQ(Ogre::SBF_SOURCE_ALPHA, pass->getSourceBlendFactor());
    EXPECT_EQ(Ogre::SBF_ONE, pass->getDestBlendFactor());
    EXPECT_FALSE(pass->getDepthWriteEnabled());
    EXPECT_EQ(Ogre::FOG_NONE, pass->getFogMode());
    EXPECT_NE(std::string::npos, pass->getFragmentProgramName().find("NoiseSmoke"));

    m_Root.tuning.SetParameter("SunAlpha", 0.6f);
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
    EXPECT_FLOAT_EQ(0.6f, *parameters->getFloatPointer(parameters->getConstantDefinition("opacity").physicalIndex));
    const Ogre::LayerBlendModeEx& alpha = pass->getTextureUnitState(0)->getAlphaBlendMode();
    EXPECT_EQ(Ogre::LBX_SOURCE1, alpha.operation);
    EXPECT_EQ(Ogre::LBS_MANUAL, alpha.source1);
    EXPECT_FLOAT_EQ(0.6f, alpha.alphaArg1);

    m_Root.tuning.SetParameter("SunScale", 2.0f);
    EXPECT_EQ(Ogre::Vector3(4.0f, 6.0f, 4.0f), m_Node->getScale());
    m_Root.tuning.SetParameter("SunScale", 0.5f);
    EXPECT_EQ(Ogre::Vector3(1.0f, 1.5f, 4.0f), m_Node->getScale());
}

TEST_F(SunFlareTest, OneFlareStandsAtTheSunWhereOcclusionQueriesExist)
{
    Ogre::SceneManager* manager = m_Root.GetSceneManager();
    EXPECT_FALSE(SunFlare::CreateFlare(manager, &m_Root.tuning, [] { return true; }));
    manager->getRootSceneNode()->createChildSceneNode("Dummy_sun01", Ogre::Vector3(0, 3000, 500));
    EXPECT_FALSE(SunFlare::CreateFlare(manager, &m_Root.tuning, [] { return false; }));

    // Without queries the billboard is still dressed.
    SunFlare::DressBillboard(manager, m_Links, SunFlare::BillboardSettings());
    EXPECT_FALSE(SunPass()->getDepthWriteEnabled());

    const std::unique_ptr<LensFlaresSystem> flares = SunFlare::CreateFlare(manager, &m_Root.tuning, [] { return true; });
    ASSERT_TRUE(flares);
    EXPECT_EQ(1u, flares->GetFlareCount());
    EXPECT_FLOAT_EQ(1.1111112f, flares->sizeFactor);
    EXPECT_TRUE(m_Root.tuning.HasParameter("LensFlares.Flare00.Size"));
    flares->Update(m_Root.GetCamera());
    // Drawn from the render queue's end, while the frame's camera is in use.
    m_Root.RenderFrame();
    SunFlare::DrawAfterQueue(flares.get(), 49, 49, m_Root.GetCamera(), m_Root.GetViewport());
}

// A picture in a folder of a content location becomes a texture under its
// path; one that does not read is logged and left out, a missing one is
// nothing.
TEST_F(SunFlareTest, AFlarePictureInAFolderOfTheContentIsReadUnderItsPath)
{
    const std::string content = TestPaths::MakeTempDir("sun-flare-pictures");
    std::filesystem::create_directories(content + "/Flares");
    std::vector<Ogre::uint8> pixels(4 * 2 * 4, 200);
    Ogre::Image picture;
    picture.loadDynamicImage(pixels.data(), 4, 2, 1, Ogre::PF_BYTE_RGBA);
    picture.save(content + "/Flares/Ring.png");
    TestPaths::WriteTextFile(content + "/Flares/Broken.png", "not a picture");
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(content, "FileSystem", "General");

    LogCapture log;
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    SunFlare::LoadPicture("Flares/Ring.png");
    ASSERT_TRUE(textures.resourceExists("Flares/Ring.png", "General"));
    EXPECT_EQ(4u, textures.getByName("Flares/Ring.png", "General")->getWidth());
    // Read once: a second call finds the texture.
    SunFlare::LoadPicture("Flares/Ring.png");

    SunFlare::LoadPicture("Flares/Broken.png");
    EXPECT_FALSE(textures.resourceExists("Flares/Broken.png", "General"));
    EXPECT_TRUE(log.Contains("Flares/Broken.png")) << "the broken picture is named";
    SunFlare::LoadPicture("Flares/Missing.png");
    EXPECT_FALSE(textures.resourceExists("Flares/Missing.png", "General"));
    Ogre::ResourceGroupManager::getSingleton().removeResourceLocation(content, "General");
}
