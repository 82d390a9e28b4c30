#include "EffectScene.h"

#include <Common/Effects/PlanarIceReflection.h>

#include <CRandomBlur.h>
#include <MaterialCloning.h>
#include <ReferencePicture.h>
#include <TestMesh.h>
#include <WindowRecord.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <gmock/gmock.h>

#include <fstream>

namespace
{
const Ogre::ColourValue kRed(1.0f, 0.0f, 0.0f);
const Ogre::ColourValue kGreen(0.0f, 1.0f, 0.0f);
// The framework pack's sky.
const Ogre::ColourValue kSky(70.0f / 255.0f, 130.0f / 255.0f, 230.0f / 255.0f);

// The ice floor mirroring the red cube and the sky, seen through the mirror's
// camera, drawn with the mirror at its asked 512 square.
const char* const kLookReference = "/tests/Lumerant/Products/Common/Effects/PlanarIceLook.png";
const char* const kScaleOne = "Ice.Bump.ProjectionScale.x 1\nIce.Bump.ProjectionScale.y 1\nIce.Bump.ProjectionScale.z 1\n";
}

class PlanarIceTest : public EffectSceneTest
{
protected:
    // A red cube above the plane z = 0, listed in "refl_list.txt", and the ice
    // material "IceFloor" on a square at the origin.
    void Start(const std::string& values)
    {
        std::ofstream("refl_list.txt") << "TestBox.*\n";
        Load(values);
        m_Cube = AddBox(Ogre::Vector3(-300.0f, -300.0f, 200.0f), Ogre::Vector3(300.0f, 300.0f, 800.0f), kRed);
        ASSERT_TRUE(CloneMaterialDefaultGroup("Solid", "IceFloor"));
        m_Floor = AddSquare(Ogre::Vector3::ZERO, 4000.0f, "IceFloor");
        // The first frame of new windows draws no render textures.
        m_Harness->Frame();
    }
    PlanarIceReflection::Setup FloorSetup(const std::string& name) const
    {
        PlanarIceReflection::Setup setup;
        setup.name = name;
        setup.materials = {"IceFloor"};
        setup.materialTemplate = "Ice2";
        return setup;
    }
    // The window shows what the mirror's camera sees.
    void ShowThroughTheMirrorsCamera()
    {
        m_Camera->setAspectRatio(static_cast<float>(m_Harness->Width()) / m_Harness->Height());
        ASSERT_TRUE(m_Scene->SetCurrentCamera(m_Camera));
    }
    // The floor's ice at the scale 1, the window showing what its camera sees.
    void MirrorTheFloor(PlanarIceReflection& ice, const std::string& name)
    {
        Start(kScaleOne);
        ShowThroughTheMirrorsCamera();
        ice.Create(Manager(), m_Camera, &m_Scene->tuning, m_Scene->GetSkyboxEntities(), FloorSetup(name));
        ASSERT_TRUE(ice.GetTexture());
    }
    std::vector<uint8_t> Mirror(const PlanarIceReflection& ice)
    {
        m_Harness->Frame();
        return ReadColour(ice.GetTexture());
    }

    Ogre::Entity* m_Cube = nullptr;
    Ogre::Entity* m_Floor = nullptr;
};

TEST_F(PlanarIceTest, AListedCubeAndTheSkyShowInTheMirrorAtTheScaleReadFirst)
{
    Start("Ice.Bump.ProjectionScale.x 1\nIce.Bump.ProjectionScale.y 1\nIce.Bump.ProjectionScale.z 1\n");
    // A green box beside the red one under a name the list does not hold.
    Ogre::Entity* box = AddBox(Ogre::Vector3(400.0f, -300.0f, 200.0f), Ogre::Vector3(1000.0f, 300.0f, 800.0f), kGreen);
    Ogre::SceneNode* boxNode = box->getParentSceneNode();
    boxNode->detachObject(box);
    boxNode->attachObject(Manager()->createEntity("Unlisted", box->getMesh()->getName()));
    Manager()->destroyEntity(box);
    PlanarIceReflection ice;
    ice.Create(Manager(), m_Camera, &m_Scene->tuning, m_Scene->GetSkyboxEntities(), FloorSetup("ScaleOne"));
    ASSERT_TRUE(ice.GetTexture());
    EXPECT_NE(0u, ice.GetVisibilityFlag());
    std::vector<uint8_t> mirror = Mirror(ice);
    EXPECT_GT(CountColour(mirror, kRed), 100);
    EXPECT_GT(CountColour(mirror, kSky), 100);
    EXPECT_EQ(0, CountColour(mirror, kGreen)) << "only the listed objects are mirrored";
    ASSERT_EQ(1u, ice.GetMaterials().size());
    const Ogre::TexturePtr& shown =
        ice.GetMaterials()[0]->getTechnique(0)->getPass(0)->getTextureUnitState("Reflection")->_getTexturePtr();
    EXPECT_TRUE(shown == ice.GetBlur()->GetTexture(0) || shown == ice.GetBlur()->GetTexture(1) ||
                shown == ice.GetTexture());

    // Read once for the process: a later value changes nothing.
    m_Scene->tuning.SetParameter("Ice.Bump.ProjectionScale.x", 0.0f);
    EXPECT_GT(CountColour(Mirror(ice), kRed), 100);
}

TEST_F(PlanarIceTest, AScaleOfZeroLeavesTheMirrorClear)
{
    Start("Ice.Bump.ProjectionScale.x 0\n");
    PlanarIceReflection ice;
    ice.Create(Manager(), m_Camera, &m_Scene->tuning, m_Scene->GetSkyboxEntities(), FloorSetup("ScaleZero"));
    const std::vector<uint8_t> mirror = Mirror(ice);
    EXPECT_EQ(static_cast<int>(mirror.size() / 4), CountColour(mirror, Ogre::ColourValue::Black));
}

TEST_F(PlanarIceTest, DrifthollowsMirrorGrowsWithTheHardwareAndIceWithoutAReflectionUnitIsLeftOut)
{
    Start("Ice.Bump.ProjectionScale.x 1\n");
    ASSERT_TRUE(CloneMaterialDefaultGroup("Solid", "Ice 01_Landscape01"));
    const struct
    {
        int hardwareGroup;
        unsigned side;
    } cases[] = {{1, 512u}, {2, 1024u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hardwareGroup);
        PlanarIceReflection ice;
        const PlanarIceReflection::Setup setup = PlanarIceReflection::Setup::Drifthollow(c.hardwareGroup);
        EXPECT_EQ(c.side, unsigned(setup.textureSize));
        ice.Create(Manager(), m_Camera, &m_Scene->tuning, {}, setup);
        ASSERT_TRUE(ice.GetTexture());
        EXPECT_TRUE(ice.GetMaterials().empty()) << "no \"XRIce\" template: the material has no \"Reflection\" unit";
        m_Harness->Frame();
    }
    EXPECT_THAT(m_Harness->Log().LinesStartingWith(
                    "PlanarIceReflection: material Ice 01_Landscape01 has no \"Reflection\" unit"),
                ::testing::SizeIs(2));

    // Without its one material the scene's ice makes nothing.
    Ogre::MaterialManager::getSingleton().remove("Ice 01_Landscape01", Ogre::RGN_DEFAULT);
    PlanarIceReflection none;
    none.Create(Manager(), m_Camera, &m_Scene->tuning, {}, PlanarIceReflection::Setup::Drifthollow(1));
    EXPECT_FALSE(none.GetTexture());
    EXPECT_EQ(0u, none.GetVisibilityFlag());
}

TEST_F(PlanarIceTest, TheMirrorTakesTheWindowsSizeAndTheIceLooksAsWithTheAskedSize)
{
    Start(std::string(kScaleOne) + "Ice.Bump.Fresnel 0.01\nIce.Bump.ReflectIntencity 1\nIce.Bump.Tile 1\n"
                                   "Ice.Bump.ReflectionColor.R 1\nIce.Bump.ReflectionColor.G 1\n"
                                   "Ice.Bump.ReflectionColor.B 1\n");
    ShowThroughTheMirrorsCamera();
    PlanarIceReflection::Setup setup = FloorSetup("LookScale");
    setup.links = PlanarIceReflection::Setup::Yulemont().links;
    PlanarIceReflection ice;
    ice.Create(Manager(), m_Camera, &m_Scene->tuning, m_Scene->GetSkyboxEntities(), setup);
    ASSERT_TRUE(ice.GetTexture());
    EXPECT_EQ(m_Harness->Width(), ice.GetTexture()->getWidth());
    EXPECT_EQ(m_Harness->Height(), ice.GetTexture()->getHeight());
    m_Harness->Frame(3);

    const std::vector<uint8_t>& pixels = m_Harness->Pixels();
    const std::vector<uint8_t> expected = LoadReferencePicture(kLookReference, m_Harness->Width(), m_Harness->Height());
    ASSERT_FALSE(expected.empty());
    EXPECT_GT(CountColour(pixels, kRed), 0);
    EXPECT_LT(CountDifferingPixels(pixels, expected, 24), 130);
}

TEST_F(PlanarIceTest, TheMirrorFollowsTheWindowsPictureWhenItIsResized)
{
    PlanarIceReflection ice;
    ASSERT_NO_FATAL_FAILURE(MirrorTheFloor(ice, "Resized"));

    // The window's picture shrinks to half and grows back, as a resized window's does.
    Ogre::Viewport* viewport = m_Scene->windows.front()->viewport;
    for (const unsigned int part : {2u, 1u})
    {
        viewport->setDimensions(0.0f, 0.0f, 1.0f / float(part), 1.0f / float(part));
        EXPECT_GT(CountColour(Mirror(ice), kRed), 100 / int(part * part)) << part;
        EXPECT_EQ(m_Harness->Width() / part, ice.GetTexture()->getWidth()) << part;
        EXPECT_EQ(m_Harness->Height() / part, ice.GetTexture()->getHeight()) << part;
        EXPECT_EQ(ice.GetTexture(), ice.GetBlur()->GetSource()) << part;
    }
}

TEST_F(PlanarIceTest, TheMirrorIsDrawnOnlyWhileTheCameraSeesTheIce)
{
    PlanarIceReflection ice;
    ASSERT_NO_FATAL_FAILURE(MirrorTheFloor(ice, "InView"));
    EXPECT_GT(CountColour(Mirror(ice), kRed), 100);

    // Looking up into the sky, with the cube gone: the mirror keeps what it held.
    Ogre::SceneNode* eye = m_Camera->getParentSceneNode();
    const Ogre::Quaternion facing = eye->getOrientation();
    eye->lookAt(Ogre::Vector3(0.0f, 100000.0f, 200000.0f), Ogre::Node::TS_WORLD);
    m_Cube->setVisible(false);
    EXPECT_GT(CountColour(Mirror(ice), kRed), 100);

    // The first frame back mirrors what stands there now.
    eye->setOrientation(facing);
    EXPECT_EQ(0, CountColour(Mirror(ice), kRed));

    // Hidden ice shows no mirror, which is then not drawn either.
    m_Floor->setVisible(false);
    m_Cube->setVisible(true);
    EXPECT_EQ(0, CountColour(Mirror(ice), kRed));
}
