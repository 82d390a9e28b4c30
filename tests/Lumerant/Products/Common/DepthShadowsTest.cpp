#include "FrameworkScene.h"
#include "ShadowPictures.h"

#include <Common/Shadows/CDepthShadows.h>

#include <TestMesh.h>

#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTexture.h>
#include <OgreTextureUnitState.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// A caster cube floating 1500 above the pack's receiver floor, off the
// shadow camera's axis, and the floor point straight below its centre.
const Ogre::Vector3 kCubeCentre(5400.0f, 9300.0f, 1500.0f);
const Ogre::Vector3 kUnderTheCube(5400.0f, 9300.0f, 0.0f);
const Ogre::Vector3 kBesideTheCube(4600.0f, 8700.0f, 0.0f);

unsigned Brightness(uint32_t rgb)
{
    return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF);
}

float FragmentConstant(const Ogre::Pass* pass, const std::string& name)
{
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
    return *parameters->getFloatPointer(parameters->getConstantDefinition(name).physicalIndex);
}

const Ogre::Pass* FirstPassOf(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}

// The receiver floor (FloorBrightnessGrid) with the cube's shadow, as the
// depth shadows have always drawn it.
const std::vector<int> kShadowedFloor = FloorPicture(384, {{4, 6, 2, 4, 0}, {6, 6, 2, 3, 0}});
}

class DepthShadowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnterTestWorkingFolder();
        m_Scene = new FrameworkScene();
        m_Harness = std::make_unique<SceneHarness>(m_Scene, FrameworkOptions());
        ASSERT_TRUE(m_Harness->Load());
        m_Receiver = m_Scene->sceneManager->getEntity("Receiver");
        // The scene camera straight above the receiver floor, looking down.
        Ogre::SceneNode* node = m_Scene->camera->getParentSceneNode();
        node->setPosition(5000.0f, 9000.0f, 4000.0f);
        node->setOrientation(Ogre::Quaternion::IDENTITY);
    }

    void Init()
    {
        m_Shadows.Init(m_Scene->sceneManager, m_Scene->sceneManager->getCamera("ShadowCamera"), &m_Scene->tuning,
                       "Shadows");
    }

    Ogre::Entity* AddCube()
    {
        const Ogre::Vector3 half(100.0f);
        Ogre::Entity* cube =
            m_Scene->sceneManager->createEntity("CasterCube", MakeTexturedMesh("CasterCubeMesh", {Box(-half, half, "Stone")}));
        m_Scene->sceneManager->getRootSceneNode()->createChildSceneNode(kCubeCentre)->attachObject(cube);
        return cube;
    }

    // A further entity on the receiver floor's mesh (its material "ReceiverSurface").
    Ogre::Entity* AddFloor(const std::string& name)
    {
        Ogre::Entity* floor = m_Scene->sceneManager->createEntity(name, m_Receiver->getMesh());
        m_Scene->sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(floor);
        return floor;
    }

    // Frames with the shadows' update, as a scene runs it.
    void Run(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            m_Shadows.Update();
            m_Harness->Frame();
        }
    }

    // The red channel (depth) of every texel.
    std::vector<uint16_t> DepthTexels()
    {
        const Ogre::TexturePtr& texture = m_Shadows.GetDepthTexture();
        std::vector<uint16_t> texels(texture->getWidth() * texture->getHeight() * 2);
        const Ogre::PixelBox box(texture->getWidth(), texture->getHeight(), 1, Ogre::PF_SHORT_GR, texels.data());
        texture->getBuffer()->blitToMemory(box);
        std::vector<uint16_t> depth;
        for (size_t i = 0; i < texels.size(); i += 2)
            depth.push_back(texels[i]);
        return depth;
    }

    FrameworkScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    Ogre::Entity* m_Receiver = nullptr;
    CDepthShadows m_Shadows;
};

TEST_F(DepthShadowsTest, TheFloorUnderACasterIsDarkerThanBesideIt)
{
    Init();
    m_Shadows.m_casters.insert(AddCube());
    m_Shadows.AddReceiver(m_Receiver, false, false);
    EXPECT_EQ("ReceiverSurface-Shadow", m_Receiver->getSubEntity(0)->getMaterialName());
    EXPECT_EQ(m_Shadows.GetDepthTexture(),
              FirstPassOf(m_Receiver)->getTextureUnitState("Depth")->_getTexturePtr());
    // Updated inside the frame, before the window renders, as a scene does.
    m_Scene->everyFrame = [this] { m_Shadows.Update(); };
    m_Harness->Frame(3);

    const auto under = ScreenPixel(*m_Harness, m_Scene->camera, kUnderTheCube);
    const auto beside = ScreenPixel(*m_Harness, m_Scene->camera, kBesideTheCube);
    const unsigned shadowed = Brightness(m_Harness->PixelAt(under.first, under.second));
    const unsigned lit = Brightness(m_Harness->PixelAt(beside.first, beside.second));
    EXPECT_GT(lit, 300u);
    EXPECT_LT(shadowed, lit / 2);

    // The cube's footprint holds its depth, the rest the cleared white.
    const std::vector<uint16_t> depth = DepthTexels();
    const long nearer = std::count_if(depth.begin(), depth.end(), [](uint16_t d) { return d < 0xFFFF; });
    EXPECT_GT(nearer, 0);
    EXPECT_LT(nearer, static_cast<long>(depth.size() / 10));
    EXPECT_FALSE(m_Harness->Log().Contains("Exception"));
}

TEST_F(DepthShadowsTest, WithoutCastersTheTextureHoldsTheClearedWhite)
{
    Init();
    ASSERT_TRUE(m_Shadows.GetDepthTexture());
    // Asked 1024, but the 320 x 180 window needs no more than 512.
    EXPECT_EQ(1024u, m_Shadows.GetTextureWidth());
    EXPECT_EQ(512u, m_Shadows.GetDepthTexture()->getWidth());
    EXPECT_EQ(Ogre::PF_SHORT_GR, m_Shadows.GetDepthTexture()->getFormat());
    EXPECT_THAT(m_Shadows.GetDepthTexture()->getName(), ::testing::StartsWith("renderTexture"));
    m_Shadows.AddReceiver(m_Receiver, false, false);
    Run(2);
    const std::vector<uint16_t> depth = DepthTexels();
    EXPECT_TRUE(std::all_of(depth.begin(), depth.end(), [](uint16_t d) { return d == 0xFFFF; }));
}

TEST_F(DepthShadowsTest, SizesAreCutAndLimitedAndANewTextureReachesEveryReceiver)
{
    Init();
    Ogre::Entity* second = AddFloor("Receiver 2");
    m_Shadows.AddReceiver(m_Receiver, false, false);
    m_Shadows.AddReceiver(second, true, false);
    struct Case
    {
        float width, height;
        unsigned expectedWidth, expectedHeight;
    };
    // A negative size from a tuning file is the smallest, not a wrapped-around huge one.
    const Case cases[] = {{1.0f, 9000.0f, 2u, 8192u},
                          {9000.0f, 0.0f, 8192u, 2u},
                          {256.9f, 64.0f, 256u, 64u},
                          {-4.0f, 64.0f, 2u, 64u}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        m_Scene->tuning.SetParameter("Shadows.DepthTexture.Width", c.width);
        m_Scene->tuning.SetParameter("Shadows.DepthTexture.Height", c.height);
        EXPECT_EQ(c.expectedWidth, m_Shadows.GetTextureWidth());
        EXPECT_EQ(c.expectedHeight, m_Shadows.GetTextureHeight());
        const Ogre::TexturePtr& texture = m_Shadows.GetDepthTexture();
        ASSERT_TRUE(texture);
        // No larger than the 320 x 180 window needs.
        EXPECT_EQ(std::min(c.expectedWidth, 512u), texture->getWidth());
        EXPECT_EQ(std::min(c.expectedHeight, 512u), texture->getHeight());
        for (Ogre::Entity* receiver : {m_Receiver, second})
            EXPECT_EQ(texture, FirstPassOf(receiver)->getTextureUnitState("Depth")->_getTexturePtr());
    }

    // A size that is no power of two makes no texture: the receivers keep the
    // last one until a size that is one.
    const Ogre::TexturePtr last = m_Shadows.GetDepthTexture();
    m_Scene->tuning.SetParameter("Shadows.DepthTexture.Width", 100.0f);
    EXPECT_FALSE(m_Shadows.GetDepthTexture());
    EXPECT_TRUE(m_Harness->Log().Contains("CDepthShadows: no 100x64 depth texture"));
    EXPECT_EQ(last, FirstPassOf(second)->getTextureUnitState("Depth")->_getTexturePtr());
    Run(1);
    m_Scene->tuning.SetParameter("Shadows.DepthTexture.Width", 128.0f);
    ASSERT_TRUE(m_Shadows.GetDepthTexture());
    EXPECT_EQ(m_Shadows.GetDepthTexture(), FirstPassOf(m_Receiver)->getTextureUnitState("Depth")->_getTexturePtr());
    Run(1);
}

TEST_F(DepthShadowsTest, PlainReceiversShareAShadowMaterialCustomOnesGetTheirOwnValues)
{
    const std::string values = std::string("Shadows.ShadowThreshold 0.25\n") + "Shadows.CustomShadowThreshold.Receiver_3_ 0.75\n";
    m_Harness.reset();
    m_Scene = new FrameworkScene();
    m_Harness = std::make_unique<SceneHarness>(m_Scene, FrameworkOptions(values));
    ASSERT_TRUE(m_Harness->Load());
    m_Receiver = m_Scene->sceneManager->getEntity("Receiver");
    Init();
    Ogre::Entity* plain = AddFloor("Receiver2");
    Ogre::Entity* custom = AddFloor("Receiver 3!");
    m_Shadows.AddReceiver(m_Receiver, false, false);
    m_Shadows.AddReceiver(plain, false, false);
    m_Shadows.AddReceiver(custom, true, true);
    // A second call makes no second clone or link.
    m_Shadows.AddReceiver(custom, true, true);
    EXPECT_EQ(m_Receiver->getSubEntity(0)->getMaterial(), plain->getSubEntity(0)->getMaterial());
    const std::string customName = custom->getSubEntity(0)->getMaterialName();
    EXPECT_THAT(customName, ::testing::MatchesRegex("ReceiverSurface-Shadow[0-9]+"));
    EXPECT_TRUE(m_Scene->tuning.HasParameter("Shadows.CustomDepthBias.Receiver_3_"));

    Run(2);
    EXPECT_FLOAT_EQ(0.25f, FragmentConstant(FirstPassOf(plain), "ShadowThreshold"));
    EXPECT_FLOAT_EQ(0.75f, FragmentConstant(FirstPassOf(custom), "ShadowThreshold"));
    m_Scene->tuning.SetParameter("Shadows.CustomShadowThreshold.Receiver_3_", 0.5f);
    Run(1);
    EXPECT_FLOAT_EQ(0.5f, FragmentConstant(FirstPassOf(custom), "ShadowThreshold"));
    EXPECT_FLOAT_EQ(0.25f, FragmentConstant(FirstPassOf(m_Receiver), "ShadowThreshold"));

    // Disabled: own materials, nothing rendered; enabled again: the shadow materials.
    m_Shadows.SetEnabled(false);
    EXPECT_EQ("ReceiverSurface", m_Receiver->getSubEntity(0)->getMaterialName());
    EXPECT_EQ("ReceiverSurface", custom->getSubEntity(0)->getMaterialName());
    m_Shadows.SetEnabled(true);
    EXPECT_EQ("ReceiverSurface-Shadow", plain->getSubEntity(0)->getMaterialName());
    EXPECT_EQ(customName, custom->getSubEntity(0)->getMaterialName());
}

TEST_F(DepthShadowsTest, WhileDisabledNothingIsRendered)
{
    Init();
    Ogre::Entity* cube = AddCube();
    m_Shadows.AddReceiver(m_Receiver, false, false);
    Run(1);
    m_Shadows.SetEnabled(false);
    m_Shadows.m_casters.insert(cube);
    Run(2);
    std::vector<uint16_t> depth = DepthTexels();
    EXPECT_EQ(0, std::count_if(depth.begin(), depth.end(), [](uint16_t d) { return d < 0xFFFF; }));
    m_Shadows.SetEnabled(true);
    Run(1);
    depth = DepthTexels();
    EXPECT_GT(std::count_if(depth.begin(), depth.end(), [](uint16_t d) { return d < 0xFFFF; }), 0);
}

TEST_F(DepthShadowsTest, ReceiversWithoutATechniqueNameOrTemplateKeepTheirMaterials)
{
    Init();
    Ogre::Entity* unnamed = AddFloor("Unnamed");
    unnamed->setMaterialName("DiffuseAlpha");
    Ogre::Entity* noTemplate = AddFloor("NoTemplate");
    noTemplate->setMaterialName("FrameworkReceiver");
    m_Shadows.AddReceiver(unnamed, false, false);
    m_Shadows.AddReceiver(noTemplate, false, false);
    EXPECT_EQ("DiffuseAlpha", unnamed->getSubEntity(0)->getMaterialName());
    EXPECT_EQ("FrameworkReceiver", noTemplate->getSubEntity(0)->getMaterialName());
    EXPECT_TRUE(m_Harness->Log().Contains(
        "void CDepthShadows::AddReceiver(Ogre::Entity*, bool, bool): Can't clone material \"ReceiverLit-Shadow\" into "
        "\"FrameworkReceiver-Shadow\""));
    Run(1);
}

TEST_F(DepthShadowsTest, WithoutTheDepthMaterialsCastersAreSkippedAndLogged)
{
    Ogre::MaterialManager::getSingleton().remove("ProjShadowDepth", Ogre::RGN_AUTODETECT);
    Init();
    EXPECT_EQ(1u, m_Harness->Log().LinesStartingWith("CDepthShadows: the materials").size());
    m_Shadows.m_casters.insert(AddCube());
    m_Shadows.AddReceiver(m_Receiver, false, false);
    Run(2);
    const std::vector<uint16_t> depth = DepthTexels();
    EXPECT_TRUE(std::all_of(depth.begin(), depth.end(), [](uint16_t d) { return d == 0xFFFF; }));
}

TEST_F(DepthShadowsTest, AStillCasterIsDrawnOnceAndTheFloorLooksAsItAlwaysDid)
{
    Init();
    Ogre::Entity* cube = AddCube();
    m_Shadows.m_casters.insert(cube);
    m_Shadows.AddReceiver(m_Receiver, false, false);
    m_Scene->everyFrame = [this] { m_Shadows.Update(); };
    m_Harness->Frame(3);
    ExpectGridNear(kShadowedFloor, FloorBrightnessGrid(*m_Harness, m_Scene->camera), 6);

    // Nothing moved: nothing is drawn, and the frames look the same.
    EXPECT_EQ(0u, BatchesSentBy([this] { m_Shadows.Update(); }));
    m_Harness->Frame(2);
    ExpectGridNear(kShadowedFloor, FloorBrightnessGrid(*m_Harness, m_Scene->camera), 6);
    m_Scene->everyFrame = nullptr;

    // A moved caster, a hidden one and a shadow camera that sees more are drawn again.
    Ogre::Camera* shadowCamera = m_Scene->sceneManager->getCamera("ShadowCamera");
    const std::vector<std::function<void()>> changes = {
        [cube] { cube->getParentSceneNode()->translate(10.0f, 0.0f, 0.0f); },
        [cube] { cube->setVisible(false); },
        [shadowCamera] { shadowCamera->setOrthoWindow(2100.0f, 2100.0f); },
    };
    for (const auto& change : changes)
    {
        change();
        const unsigned drawn = BatchesSentBy([this] { m_Shadows.Update(); });
        EXPECT_EQ(0u, BatchesSentBy([this] { m_Shadows.Update(); }));
        if (cube->isVisible())
            EXPECT_GT(drawn, 0u);
    }
    const std::vector<uint16_t> depth = DepthTexels();
    EXPECT_EQ(0, std::count_if(depth.begin(), depth.end(), [](uint16_t d) { return d < 0xFFFF; }));
}

TEST_F(DepthShadowsTest, NothingIsDrawnWhileNoReceiverIsInTheWindowsView)
{
    Init();
    Ogre::Entity* cube = AddCube();
    m_Shadows.m_casters.insert(cube);
    m_Shadows.AddReceiver(m_Receiver, false, false);
    Run(2);

    // Turned to the sky, the camera sees no receiver.
    Ogre::SceneNode* camera = m_Scene->camera->getParentSceneNode();
    camera->setOrientation(Ogre::Quaternion(Ogre::Degree(180.0f), Ogre::Vector3::UNIT_X));
    cube->getParentSceneNode()->translate(300.0f, 0.0f, 0.0f);
    EXPECT_EQ(0u, BatchesSentBy([this] { m_Shadows.Update(); }));

    // Turned back, the moved cube is drawn.
    camera->setOrientation(Ogre::Quaternion::IDENTITY);
    EXPECT_GT(BatchesSentBy([this] { m_Shadows.Update(); }), 0u);
}
