#include "EffectScene.h"

#include <Common/Effects/WatermillWater.h>

#include <BatchesSentBy.h>
#include <CRandomBlur.h>
#include <MaterialCloning.h>
#include <ReferencePicture.h>
#include <SolidImage.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderSystem.h>
#include <OgreRenderTexture.h>
#include <OgreRoot.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
// Small textures keep the software renderer quick.
const char* kWatermillWaterSmallTextures = "Water.ReflectionTexture.Hi.Width 256\n"
                             "Water.RefractionTexture.Hi.Width 256\n"
                             "Water.DepthTexture.Hi.Width 256\n";

const Ogre::ColourValue kWatermillWaterRed(1.0f, 0.0f, 0.0f);
const Ogre::ColourValue kBlue(0.0f, 0.0f, 1.0f);
const Ogre::ColourValue kWatermillWaterGreen(0.0f, 1.0f, 0.0f);
const Ogre::ColourValue kWatermillWaterYellow(1.0f, 1.0f, 0.0f);

// The water between its two cubes with these values, as the scene drew it
// with the pictures at the sizes the values ask for (1024, 1024 and 512
// square) rather than the window's.
const char* const kWatermillWaterLookReference = "/tests/Lumerant/Products/Common/Effects/WatermillWaterLook.png";
const char* const kWatermillWaterLookValues = "Water.Reflection.Color.R 1\nWater.Reflection.Color.G 1\nWater.Reflection.Color.B 1\n"
                                "Water.Reflection.FresnelPow 0.5\nWater.Refraction.ShadeColor.R 1\n"
                                "Water.Refraction.ShadeColor.G 1\nWater.Refraction.ShadeColor.B 1\n"
                                "Water.Refraction.FogColor.G 0.3\nWater.Refraction.FogColor.B 0.4\n"
                                "Water.Refraction.Attenuation 0.5\nWater.Reflection.Intensity 0.02\n"
                                "Water.Refraction.Intensity 0.02\n";
}

class WatermillWaterTest : public EffectSceneTest
{
protected:
    // Loads the scene and sets the water up on a square at the origin.
    void Start(const std::string& values = kWatermillWaterSmallTextures)
    {
        Load(values);
        m_Surface = AddSquare(Ogre::Vector3::ZERO, 6000.0f, "BaseWhite");
        m_Water = std::make_unique<WatermillWater>();
        m_Water->Initialize(Manager(), m_Surface, m_Camera, &m_Scene->tuning, "Water");
    }

    // The water, lit by the pack's lamp, mirroring a red cube above it and
    // showing a yellow one below it, seen through the camera; the scene
    // updates it every frame.
    void ShowCubesAboveAndBelow(const std::string& values)
    {
        Start(values);
        const Ogre::TexturePtr bump = Ogre::TextureManager::getSingleton().load("bump.dds", Ogre::RGN_AUTODETECT);
        m_Water->SetBumpTexture(bump);
        m_Water->SetLight(Manager()->getLight("Lamp 01"));
        m_Water->abovewaterObjects = {AddBox({-300, -300, 200}, {300, 300, 800}, kWatermillWaterRed)};
        m_Water->skyObjects = m_Scene->GetSkyboxEntities();
        m_Water->underwaterObjects = {AddBox({800, -1200, -900}, {1400, -600, -300}, kWatermillWaterYellow)};
        m_Camera->setAspectRatio(static_cast<float>(m_Harness->Width()) / m_Harness->Height());
        ASSERT_TRUE(m_Scene->SetCurrentCamera(m_Camera));
        m_Scene->everyFrame = [this]() { m_Water->Update(); };
    }

    Ogre::Entity* m_Surface = nullptr;
    std::unique_ptr<WatermillWater> m_Water;
};

// Its look-ups shifted by little, a small pond at the origin reads only the
// middle of its pictures: what lies beside it in the camera's view cannot
// show in it.
class WatermillPondTest : public WatermillWaterTest
{
protected:
    void StartPond(const std::string& values = std::string())
    {
        Load(std::string(kWatermillWaterSmallTextures) + "Water.Refraction.Intensity 0.01\nWater.Reflection.Intensity 0.01\n" +
             values);
        m_Surface = AddSquare(m_PondCentre, 400.0f, "BaseWhite");
        m_Water = std::make_unique<WatermillWater>();
        m_Water->Initialize(Manager(), m_Surface, m_Camera, &m_Scene->tuning, "Water");
    }

    Ogre::Vector3 m_PondCentre = Ogre::Vector3::ZERO;
};

TEST_F(WatermillWaterTest, SetUpMakesTheClonesAndTexturesOnce)
{
    Start();
    ASSERT_TRUE(m_Water->IsInitialized());
    EXPECT_THAT(m_Water->GetMaterial(0)->getName(), ::testing::MatchesRegex("Water[0-9]+"));
    EXPECT_THAT(m_Water->GetMaterial(1)->getName(), ::testing::MatchesRegex("WaterMidDetails[0-9]+"));
    EXPECT_THAT(m_Water->GetMaterial(2)->getName(), ::testing::MatchesRegex("WaterLowDetails[0-9]+"));
    EXPECT_THAT(m_Water->GetMaterial(3)->getName(), ::testing::MatchesRegex("WaterDepth[0-9]+"));
    EXPECT_EQ(m_Water->GetMaterial(0), m_Surface->getSubEntity(0)->getMaterial());
    EXPECT_EQ(Ogre::PF_FLOAT16_R, m_Water->GetDepthTexture()->getFormat());

    const std::string firstClone = m_Water->GetMaterial(0)->getName();
    m_Water->Initialize(Manager(), m_Surface, m_Camera, &m_Scene->tuning, "Water");
    EXPECT_TRUE(m_Harness->Log().Contains("WatermillWater error: already initialized."));
    EXPECT_EQ(firstClone, m_Water->GetMaterial(0)->getName());
}

TEST_F(WatermillWaterTest, AMissingArgumentLeavesTheSurfaceUninitialised)
{
    Load(kWatermillWaterSmallTextures);
    Ogre::Entity* surface = AddSquare(Ogre::Vector3::ZERO, 6000.0f, "BaseWhite");
    for (int missing = 0; missing < 3; ++missing)
    {
        SCOPED_TRACE(missing);
        WatermillWater water;
        water.Initialize(missing == 0 ? nullptr : Manager(), surface, missing == 1 ? nullptr : m_Camera,
                         missing == 2 ? nullptr : &m_Scene->tuning, "Water");
        EXPECT_FALSE(water.IsInitialized());
        EXPECT_FALSE(water.GetReflectionTexture());
        water.Update();
    }
    EXPECT_TRUE(m_Harness->Log().Contains("WatermillWater error: Initialize() - invalid argument."));
    EXPECT_EQ("BaseWhite", surface->getSubEntity(0)->getMaterial()->getName());
}

TEST_F(WatermillWaterTest, WithoutAMiddleTemplateLevelOneShowsTheHighDetails)
{
    Load(kWatermillWaterSmallTextures);
    ASSERT_TRUE(CloneMaterialDefaultGroup("Water", "Pool"));
    ASSERT_TRUE(CloneMaterialDefaultGroup("WaterDepth", "PoolDepth"));
    Ogre::Entity* surface = AddSquare(Ogre::Vector3::ZERO, 6000.0f, "BaseWhite");
    WatermillWater water;
    water.SetMaterialName("Pool");
    water.Initialize(Manager(), surface, m_Camera, &m_Scene->tuning, "Water");
    ASSERT_TRUE(water.IsInitialized());
    EXPECT_FALSE(water.GetMaterial(1));
    EXPECT_FALSE(water.SetDetailLevel(1));
    EXPECT_EQ(water.GetMaterial(0), surface->getSubEntity(0)->getMaterial());
    EXPECT_TRUE(water.SetDetailLevel(0));

    WatermillWater noDepth;
    noDepth.SetMaterialName("NoSuchWater");
    noDepth.Initialize(Manager(), surface, m_Camera, &m_Scene->tuning, "Water");
    EXPECT_FALSE(noDepth.IsInitialized());
    EXPECT_TRUE(m_Harness->Log().Contains("WatermillWater error: can't clone water material."));
}

TEST_F(WatermillWaterTest, ATextureSideThatIsNoPowerOfTwoFailsTheSetUp)
{
    struct Case
    {
        const char* values;
        const char* message;
    };
    const Case cases[] = {
        {"Water.ReflectionTexture.Hi.Width 300\n", "WatermillWater error: can't create reflection texture."},
        {"Water.ReflectionTexture.Hi.Width 256\nWater.RefractionTexture.Hi.Width -8\n",
         "WatermillWater error: can't create refraction texture."},
        {"Water.ReflectionTexture.Hi.Width 256\nWater.RefractionTexture.Hi.Width 256\n"
         "Water.DepthTexture.Hi.Width 0\n",
         "WatermillWater error: can't create depth texture."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.values);
        m_Water.reset();
        Start(c.values);
        EXPECT_FALSE(m_Water->IsInitialized());
        EXPECT_TRUE(m_Harness->Log().Contains(c.message));
        m_Water->Update();
    }
}

TEST_F(WatermillWaterTest, ThePlanesGoThroughTheWaterNodeOrTheOrigin)
{
    Load(std::string(kWatermillWaterSmallTextures) + "Water.ClipPlaneShift 25\n");
    Ogre::Entity* raised = AddSquare(Ogre::Vector3(0.0f, 0.0f, 100.0f), 6000.0f, "BaseWhite");
    Ogre::Entity* loose = AddSquare(Ogre::Vector3::ZERO, 6000.0f, "BaseWhite", false);
    struct Case
    {
        Ogre::Entity* entity;
        float height;
    };
    for (const Case& c : {Case{raised, 100.0f}, Case{loose, 0.0f}})
    {
        WatermillWater water;
        water.Initialize(Manager(), c.entity, m_Camera, &m_Scene->tuning, "Water");
        EXPECT_EQ(Ogre::Vector3::UNIT_Z, water.GetWaterPlane().normal);
        EXPECT_FLOAT_EQ(-c.height, water.GetWaterPlane().d);
        EXPECT_FLOAT_EQ(-(c.height - 25.0f), water.GetClipPlane().d);
    }
}

TEST_F(WatermillWaterTest, TheReflectionShowsWhatStandsAboveTheClipPlaneOverTheSky)
{
    Start();
    m_Water->abovewaterObjects = {AddBox({-300, -300, 200}, {300, 300, 800}, kWatermillWaterRed),
                                  AddBox({-300, 600, -900}, {300, 1200, -300}, kBlue)};
    Ogre::Entity* sky = AddBox({-100000, -100000, -100000}, {100000, 100000, 100000}, kWatermillWaterGreen);
    sky->setVisible(false);
    m_Water->skyObjects = {sky};
    m_Water->underwaterObjects = {AddBox({-300, -300, -700}, {300, 300, -400}, kWatermillWaterYellow)};
    const Ogre::Affine3 view = m_Camera->getViewMatrix();
    const Ogre::Matrix4 projection = m_Camera->getProjectionMatrix();

    m_Water->Update();

    const std::vector<uint8_t> reflection = ReadColour(m_Water->GetReflectionTexture());
    EXPECT_GT(CountColour(reflection, kWatermillWaterRed), 1000);
    EXPECT_EQ(0, CountColour(reflection, kBlue));
    // The sky at the far plane passes the depth test and the cube stands in front of it.
    EXPECT_GT(CountColour(reflection, kWatermillWaterGreen), 1000);
    EXPECT_EQ(0, CountColour(reflection, kWatermillWaterYellow));

    const std::vector<uint8_t> refraction = ReadColour(m_Water->GetRefractionTexture());
    EXPECT_GT(CountColour(refraction, kWatermillWaterYellow), 1000);
    EXPECT_EQ(0, CountColour(refraction, kWatermillWaterRed));

    // Below the surface the depth, elsewhere the clear value: the largest
    // float, which 16 bits hold as their largest value or as infinite.
    const std::vector<float> depth = ReadFloat(m_Water->GetDepthTexture());
    EXPECT_GE(depth.front(), 65504.0f);
    int drawn = 0;
    for (float value : depth)
        drawn += std::isfinite(value) && value > 0.0f ? 1 : 0;
    EXPECT_GT(drawn, 1000);

    // The scene's own rendering sees the camera as it was.
    EXPECT_EQ(view, m_Camera->getViewMatrix());
    EXPECT_EQ(projection, m_Camera->getProjectionMatrix());
    EXPECT_FALSE(m_Camera->isReflected());
    EXPECT_FALSE(m_Camera->isCustomNearClipPlaneEnabled());
}

// A still mirror image under a still camera keeps its picture: paint laid
// over it survives an update. A mirrored object that moves, a sky object
// that turns or a camera that moves draws it again.
TEST_F(WatermillWaterTest, TheReflectionIsDrawnAgainOnlyWhenWhatItShowsChanged)
{
    Start();
    Ogre::Entity* cube = AddBox({-300, -300, 200}, {300, 300, 800}, kWatermillWaterRed);
    m_Water->abovewaterObjects = {cube};
    Ogre::Entity* sky = AddBox({-100000, -100000, -100000}, {100000, 100000, 100000}, kWatermillWaterGreen);
    sky->setVisible(false);
    m_Water->skyObjects = {sky};
    m_Water->Update();
    ASSERT_GT(CountColour(ReadColour(m_Water->GetReflectionTexture()), kWatermillWaterRed), 1000);
    const auto paintAndUpdate = [this]() {
        m_Water->GetReflectionTexture()->getBuffer()->getRenderTarget()->getViewport(0)->clear(Ogre::FBT_COLOUR, kBlue);
        const uint64_t draws = m_Water->GetReflectionDraws();
        m_Water->Update();
        return m_Water->GetReflectionDraws() - draws;
    };

    EXPECT_EQ(0u, paintAndUpdate()) << "nothing changed";
    const std::vector<uint8_t> kept = ReadColour(m_Water->GetReflectionTexture());
    EXPECT_EQ(0, CountColour(kept, kWatermillWaterRed));
    EXPECT_GT(CountColour(kept, kBlue), 1000);

    const struct
    {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"the cube moves", [cube] { cube->getParentSceneNode()->translate(100.0f, 0.0f, 0.0f); }},
        {"the sky turns", [sky] { sky->getParentSceneNode()->yaw(Ogre::Degree(10.0f)); }},
        {"the camera moves", [this] { m_Camera->getParentSceneNode()->translate(0.0f, 0.0f, 50.0f); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        c.make();
        EXPECT_EQ(1u, paintAndUpdate());
        const std::vector<uint8_t> again = ReadColour(m_Water->GetReflectionTexture());
        EXPECT_GT(CountColour(again, kWatermillWaterRed), 1000);
        EXPECT_EQ(0, CountColour(again, kBlue));
    }
}

// The refraction shows the underwater objects lit as the scene lights them:
// two white cubes in a lit template, each before a lamp of its own that does
// not reach the other, come out red and blue.
TEST_F(WatermillWaterTest, TheRefractionLightsTheUnderwaterObjects)
{
    Start(std::string(kWatermillWaterSmallTextures) + "Ambient.r 0\nAmbient.g 0\nAmbient.b 0\n");
    Ogre::TextureManager::getSingleton().loadImage("UnderwaterWhite", "General", SolidImage(Ogre::ColourValue::White));
    const Ogre::MaterialPtr lit =
        Ogre::MaterialManager::getSingleton().getByName("ShadowVolumes")->clone("LitUnderwater");
    lit->getTechnique(0)->getPass(0)->getTextureUnitState("Diffuse")->setTextureName("UnderwaterWhite");
    const auto addLitCube = [&](const Ogre::Vector3& at, const Ogre::ColourValue& colour) {
        Ogre::Entity* cube = Manager()->createEntity(Ogre::SceneManager::PT_CUBE);
        cube->setMaterial(lit);
        Ogre::SceneNode* node = Manager()->getRootSceneNode()->createChildSceneNode(at);
        node->setScale(Ogre::Vector3(6.0f));
        node->attachObject(cube);
        // Bright, before the face the camera sees, and reaching 1000 units.
        Ogre::Light* lamp = Manager()->createLight();
        lamp->setDiffuseColour(colour * 2.0f);
        lamp->setAttenuation(1000.0f, 1.0f, 0.0f, 0.0f);
        Manager()->getRootSceneNode()->createChildSceneNode(at + Ogre::Vector3(0.0f, -800.0f, 0.0f))->attachObject(lamp);
        return cube;
    };
    m_Water->underwaterObjects = {addLitCube({-1500.0f, 0.0f, -550.0f}, kWatermillWaterRed),
                                  addLitCube({1500.0f, 0.0f, -550.0f}, kBlue)};

    // The scene's frame through the water's camera finds the lights that reach the view.
    m_Scene->SetCurrentCamera(m_Camera);
    m_Harness->Frame();
    m_Water->Update();
    const std::vector<uint8_t> refraction = ReadColour(m_Water->GetRefractionTexture());
    EXPECT_GT(CountColour(refraction, kWatermillWaterRed), 500);
    EXPECT_GT(CountColour(refraction, kBlue), 500);
}

TEST_F(WatermillWaterTest, TheDetailLevelChoosesThePasses)
{
    Start();
    m_Water->abovewaterObjects = {AddBox({-300, -300, 200}, {300, 300, 800}, kWatermillWaterRed)};
    m_Water->underwaterObjects = {AddBox({-300, -300, -700}, {300, 300, -400}, kWatermillWaterYellow)};
    struct Case
    {
        int level;
        bool reflected, refracted;
    };
    for (const Case& c : {Case{2, false, false}, Case{1, false, true}, Case{0, true, true}})
    {
        SCOPED_TRACE(c.level);
        EXPECT_TRUE(m_Water->SetDetailLevel(c.level));
        EXPECT_EQ(m_Water->GetMaterial(c.level), m_Surface->getSubEntity(0)->getMaterial());
        m_Water->Update();
        EXPECT_EQ(c.reflected, CountColour(ReadColour(m_Water->GetReflectionTexture()), kWatermillWaterRed) > 0);
        EXPECT_EQ(c.refracted, CountColour(ReadColour(m_Water->GetRefractionTexture()), kWatermillWaterYellow) > 0);
    }
}

TEST_F(WatermillWaterTest, OneWidthParameterSizesBothSidesOfATexture)
{
    Start("Water.ReflectionTexture.Hi.Width 512\nWater.RefractionTexture.Hi.Width 128\n"
          "Water.DepthTexture.Hi.Width 64\n");
    ASSERT_TRUE(m_Water->IsInitialized());
    // No larger than the window from the start.
    EXPECT_EQ(m_Harness->Width(), m_Water->GetReflectionTexture()->getWidth());
    EXPECT_EQ(m_Harness->Height(), m_Water->GetReflectionTexture()->getHeight());
    EXPECT_EQ(128u, m_Water->GetRefractionTexture()->getWidth());
    EXPECT_EQ(128u, m_Water->GetRefractionTexture()->getHeight());
    EXPECT_EQ(64u, m_Water->GetDepthTexture()->getHeight());
    EXPECT_FALSE(m_Scene->tuning.HasParameter("Water.ReflectionTexture.Hi.Height"));
}

TEST_F(WatermillWaterTest, TheFogModeValueMapsOntoTheFourModes)
{
    Start();
    const std::pair<float, Ogre::FogMode> cases[] = {
        {0.98f, Ogre::FOG_NONE}, {0.99f, Ogre::FOG_EXP}, {2.5f, Ogre::FOG_EXP2}, {3.0f, Ogre::FOG_LINEAR}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        m_Scene->tuning.SetParameter("Fog.Mode", c.first);
        EXPECT_EQ(c.second, m_Water->GetFogMode());
        m_Water->Update();
        EXPECT_EQ(c.second, m_Water->GetMaterial(0)->getTechnique(0)->getPass(0)->getFogMode());
    }
}

TEST_F(WatermillWaterTest, TheBlurIsMadeAtSetUpOnlyWhenItsAmountIsAboveZero)
{
    struct Case
    {
        const char* values;
        bool blurred;
    };
    const Case cases[] = {
        {"Water.ReflectionTexture.Smooth.TotalBlur 0\n", false},
        {"Water.ReflectionTexture.Smooth.TotalBlur 3\n", true},
        // Exactly 0.1 is still the simple mode, whose amount is 0 here.
        {"Water.ReflectionTexture.Smooth.UseAdvancedSettings 0.1\nWater.ReflectionTexture.Smooth.IterNum 2\n",
         false},
        {"Water.ReflectionTexture.Smooth.UseAdvancedSettings 0.2\nWater.ReflectionTexture.Smooth.IterNum 2\n"
         "Water.ReflectionTexture.Smooth.StepNum 4\nWater.ReflectionTexture.Smooth.Disp 0.5\n",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.values);
        m_Water.reset();
        Start(std::string(kWatermillWaterSmallTextures) + c.values + "Water.ReflectionTexture.Smooth.Size 64\n");
        EXPECT_EQ(c.blurred, m_Water->GetReflectionBlur() != nullptr);
        // Raised later it changes nothing until the next set-up.
        m_Scene->tuning.SetParameter("Water.ReflectionTexture.Smooth.TotalBlur", 8.0f);
        EXPECT_EQ(c.blurred, m_Water->GetReflectionBlur() != nullptr);
    }

    m_Water.reset();
    Start(std::string(kWatermillWaterSmallTextures) + "Water.ReflectionTexture.Smooth.TotalBlur 3\n");
    CRandomBlur reference(Manager(), m_Water->GetReflectionTexture(), 64, false);
    reference.SetTotalBlur(3);
    const CRandomBlur* blur = m_Water->GetReflectionBlur();
    EXPECT_EQ(reference.iterations, blur->iterations);
    EXPECT_EQ(reference.samples, blur->samples);
    EXPECT_EQ(reference.displacement, blur->displacement);
    // The material shows the blur's result.
    m_Water->Update();
    const Ogre::TexturePtr shown =
        m_Water->GetMaterial(0)->getTechnique(0)->getPass(0)->getTextureUnitState("Reflection")->_getTexturePtr();
    EXPECT_TRUE(shown == blur->GetTexture(0) || shown == blur->GetTexture(1) || shown == blur->GetSource());
}

TEST_F(WatermillWaterTest, TheConstantsFollowTheirParametersAndDefaults)
{
    Start(std::string(kWatermillWaterSmallTextures) + "Water.Bump.TexCoord.Displ_X 2\nWater.Bump.TexCoord.Displ_3Y -1\n"
                                        "Water.Bump.TexCoord.Correction_X 0.25\n");
    // One frame sets the engine clock's frame time to the harness's step.
    m_Harness->Frame();
    m_Water->Update();
    const Ogre::MaterialPtr high = m_Water->GetMaterial(0);
    // No ".Specular.Power" in the values: 0, not the member's 1.
    EXPECT_EQ(std::vector<float>{0.0f}, FragmentConstant(high, "specularPower"));
    // Without values the water is untinted, its depths a dark blue-green.
    EXPECT_EQ((std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}), FragmentConstant(high, "reflShadeColor"));
    EXPECT_EQ((std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}), FragmentConstant(high, "refrShadeColor"));
    EXPECT_EQ((std::vector<float>{0.1f, 0.25f, 0.3f, 1.0f}), FragmentConstant(high, "refrFogColor"));
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.5f}), FragmentConstant(high, "bumpCorrection"));
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}), FragmentConstant(high, "projectionScale"));
    EXPECT_FLOAT_EQ(1e-10f, FragmentConstant(high, "fogDensity2")[0]);
    EXPECT_EQ(std::vector<float>{5.0f}, VertexConstant(high, "bumpTile"));
    // One step moved the first and third layers.
    const float step = 1.0f / 30.0f;
    EXPECT_FLOAT_EQ(2.0f * step, VertexConstant(high, "bumpDispl1")[0]);
    EXPECT_FLOAT_EQ(-step, VertexConstant(high, "bumpDispl3")[1]);
    EXPECT_EQ(m_Water->GetRefractionTexture(),
              high->getTechnique(0)->getPass(0)->getTextureUnitState("Refraction")->_getTexturePtr());
}

TEST_F(WatermillWaterTest, TheLightSwitchesTheSpecularDefine)
{
    Start();
    Ogre::Light* light = Manager()->getLight("Lamp 01");
    m_Water->SetLight(light);
    for (int level = 0; level < 3; ++level)
        EXPECT_THAT(FragmentDefines(m_Water->GetMaterial(level)), HasSubstr("USE_SPECULAR_LIGHTSOURCE=1"));
    const Ogre::MaterialPtr high = m_Water->GetMaterial(0);
    const Ogre::Vector3 at = light->getParentSceneNode()->_getDerivedPosition();
    EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), FragmentConstant(high, "lightPosition"));

    m_Water->SetLight(nullptr);
    EXPECT_THAT(FragmentDefines(high), Not(HasSubstr("SPECULAR")));
    EXPECT_THAT(FragmentDefines(high), HasSubstr("DETAIL_LEVEL=0"));
    EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), FragmentConstant(high, "lightPosition"));
}

TEST_F(WatermillWaterTest, AnEmptySecondEnvironmentTakesTheFirstEverywhere)
{
    Start();
    const Ogre::TexturePtr sky = Ogre::TextureManager::getSingleton().load(
        "EnvironmentWater.dds", Ogre::RGN_AUTODETECT, Ogre::TEX_TYPE_CUBE_MAP);
    const Ogre::TexturePtr other = Ogre::TextureManager::getSingleton().load("bump.dds", Ogre::RGN_AUTODETECT);
    m_Water->BindEnvironmentTexture(sky);
    for (int level = 0; level < 3; ++level)
    {
        EXPECT_EQ(sky, m_Water->GetMaterial(level)->getTechnique(0)->getPass(0)->getTextureUnitState("Environment")
                           ->_getTexturePtr());
    }
    m_Water->BindEnvironmentTexture(sky, other);
    // A flat picture reaches the programs' cube look-up as a cube made from it.
    EXPECT_EQ("bump.dds/Cube",
              m_Water->GetMaterial(2)->getTechnique(0)->getPass(0)->getTextureUnitState("Environment")->_getTexturePtr()
                  ->getName());
    EXPECT_EQ(sky,
              m_Water->GetMaterial(0)->getTechnique(0)->getPass(0)->getTextureUnitState("Environment")->_getTexturePtr());
}

TEST_F(WatermillWaterTest, TheTexturesAndLightGivenBeforeSetUpReachTheClones)
{
    Load(kWatermillWaterSmallTextures);
    const Ogre::TexturePtr bump = Ogre::TextureManager::getSingleton().load("bump.dds", Ogre::RGN_AUTODETECT);
    Ogre::Entity* surface = AddSquare(Ogre::Vector3::ZERO, 6000.0f, "BaseWhite");
    WatermillWater water;
    water.SetBumpTexture(bump);
    water.SetLight(Manager()->getLight("Lamp 01"));
    water.Initialize(Manager(), surface, m_Camera, &m_Scene->tuning, "Water");
    ASSERT_TRUE(water.IsInitialized());
    for (int level = 0; level < 3; ++level)
    {
        EXPECT_EQ(bump, water.GetMaterial(level)->getTechnique(0)->getPass(0)->getTextureUnitState("Bump")
                            ->_getTexturePtr());
        EXPECT_THAT(FragmentDefines(water.GetMaterial(level)), HasSubstr("USE_SPECULAR_LIGHTSOURCE=1"));
    }
}

TEST_F(WatermillWaterTest, TheSurfaceShowsTheReflectionWhereTheMirroredObjectLies)
{
    ShowCubesAboveAndBelow(std::string(kWatermillWaterSmallTextures) + kWatermillWaterLookValues);
    m_Harness->Frame(2);

    // The water in front of the cube mirrors it; beside it the sky.
    const auto mirrored = ScreenPixel(*m_Harness, m_Camera, Ogre::Vector3(0.0f, 0.0f, -500.0f));
    const uint32_t red = m_Harness->PixelAt(mirrored.first, mirrored.second);
    EXPECT_GT((red >> 16) & 0xff, 120u) << std::hex << red;
    EXPECT_LT(red & 0xff, 100u) << std::hex << red;
    const auto beside = ScreenPixel(*m_Harness, m_Camera, Ogre::Vector3(-2000.0f, 0.0f, -500.0f));
    const uint32_t sky = m_Harness->PixelAt(beside.first, beside.second);
    EXPECT_GT(sky & 0xff, (sky >> 16) & 0xff) << std::hex << sky;
}

// The programs look the environment up as a cube map: a flat picture given
// as the environment is mirrored in its colour instead of reading black.
TEST_F(WatermillWaterTest, AFlatEnvironmentPictureIsMirroredInItsColour)
{
    Start(std::string(kWatermillWaterSmallTextures) + "Water.Reflection.FresnelPow 0.01\n");
    const Ogre::TexturePtr flat =
        Ogre::TextureManager::getSingleton().loadImage("FlatYellowSky", "General", SolidImage(kWatermillWaterYellow, 8));
    m_Water->BindEnvironmentTexture(flat);
    // The environment alone stands for the reflection.
    ASSERT_TRUE(m_Water->SetDetailLevel(2));
    EXPECT_EQ(Ogre::TEX_TYPE_CUBE_MAP, m_Water->GetMaterial(2)->getTechnique(0)->getPass(0)
                                           ->getTextureUnitState("Environment")->_getTexturePtr()->getTextureType());
    m_Camera->setAspectRatio(static_cast<float>(m_Harness->Width()) / m_Harness->Height());
    ASSERT_TRUE(m_Scene->SetCurrentCamera(m_Camera));
    m_Scene->everyFrame = [this]() { m_Water->Update(); };
    m_Harness->Frame(2);

    const auto onTheWater = ScreenPixel(*m_Harness, m_Camera, Ogre::Vector3(-1500.0f, 0.0f, 0.0f));
    const uint32_t pixel = m_Harness->PixelAt(onTheWater.first, onTheWater.second);
    EXPECT_GT((pixel >> 16) & 0xff, 150u) << std::hex << pixel;
    EXPECT_GT((pixel >> 8) & 0xff, 150u) << std::hex << pixel;
    EXPECT_LT(pixel & 0xff, 100u) << std::hex << pixel;
}

TEST_F(WatermillWaterTest, ThePicturesAreDrawnOnlyWhileTheCameraSeesTheWater)
{
    Start();
    m_Water->underwaterObjects = {AddBox({-300, -300, -700}, {300, 300, -400}, kWatermillWaterYellow)};
    m_Water->Update();
    EXPECT_GT(CountColour(ReadColour(m_Water->GetRefractionTexture()), kWatermillWaterYellow), 1000);

    // Looking away over the land: the pictures keep what they held.
    Ogre::SceneNode* eye = m_Camera->getParentSceneNode();
    const Ogre::Quaternion facing = eye->getOrientation();
    eye->lookAt(Ogre::Vector3(0.0f, -100000.0f, 1500.0f), Ogre::Node::TS_WORLD);
    m_Water->underwaterObjects.clear();
    m_Water->Update();
    EXPECT_GT(CountColour(ReadColour(m_Water->GetRefractionTexture()), kWatermillWaterYellow), 1000);

    // Back in view, the first update draws what is there now; hidden water still counts.
    eye->setOrientation(facing);
    m_Surface->setVisible(false);
    m_Water->Update();
    EXPECT_EQ(0, CountColour(ReadColour(m_Water->GetRefractionTexture()), kWatermillWaterYellow));
}

TEST_F(WatermillWaterTest, ThePicturesTakeTheWindowsSizeAndTheWaterLooksAsWithTheAskedSizes)
{
    ShowCubesAboveAndBelow(kWatermillWaterLookValues);
    m_Harness->Frame(3);

    for (const Ogre::TexturePtr& picture :
         {m_Water->GetReflectionTexture(), m_Water->GetRefractionTexture(), m_Water->GetDepthTexture()})
    {
        SCOPED_TRACE(picture->getName());
        EXPECT_EQ(m_Harness->Width(), picture->getWidth());
        EXPECT_EQ(m_Harness->Height(), picture->getHeight());
    }
    const std::vector<uint8_t>& pixels = m_Harness->Pixels();
    const std::vector<uint8_t> expected = LoadReferencePicture(kWatermillWaterLookReference, m_Harness->Width(), m_Harness->Height());
    ASSERT_FALSE(expected.empty());
    EXPECT_GT(CountColour(pixels, kWatermillWaterRed), 0);
    EXPECT_LT(CountDifferingPixels(pixels, expected, 24), 130);
}

TEST_F(WatermillPondTest, OnlyWhatCanShowInTheWaterIsDrawnIntoItsPictures)
{
    // A blur spreads the whole reflection: it is drawn whole.
    for (const bool blurred : {false, true})
    {
        SCOPED_TRACE(blurred);
        m_Water.reset();
        StartPond(blurred ? "Water.ReflectionTexture.Smooth.TotalBlur 3\nWater.ReflectionTexture.Smooth.Size 64\n"
                          : "");
        Ogre::Entity* below = AddBox({-100, -100, -150}, {100, 100, -50}, kWatermillWaterYellow);
        Ogre::Entity* belowBeside = AddBox({1100, -100, -150}, {1300, 100, -50}, kWatermillWaterYellow);
        Ogre::Entity* above = AddBox({-100, -100, 50}, {100, 100, 250}, kWatermillWaterRed);
        Ogre::Entity* aboveBeside = AddBox({1100, -100, 50}, {1300, 100, 250}, kWatermillWaterRed);
        ASSERT_TRUE(m_Camera->isVisible(belowBeside->getWorldBoundingBox(true)));
        const auto triangles = [this](std::vector<Ogre::Entity*> underwater, std::vector<Ogre::Entity*> abovewater) {
            m_Water->underwaterObjects = underwater;
            m_Water->abovewaterObjects = abovewater;
            return TrianglesSentBy([this] { m_Water->Update(); });
        };
        const size_t pictures = triangles({}, {});
        const size_t cube = (triangles({below}, {}) - pictures) / 2;
        ASSERT_GT(cube, 0u);

        // Neither the refraction nor the depth draws the cube beside the pond
        // (drawn again after a frame without the cube: they keep a picture that would not change).
        triangles({}, {});
        EXPECT_EQ(pictures + 2 * cube, triangles({below, belowBeside}, {}));
        EXPECT_EQ(pictures, triangles({below, belowBeside}, {}));
        // The reflection draws what its mirror shows while another surface may show the picture too...
        EXPECT_EQ(pictures + 2 * cube, triangles({}, {above, aboveBeside}));
        // ...and only what the water reads of it when the water alone shows it
        // (drawn again after a frame that mirrors nothing: a blurred one, drawn
        // whole either way, would keep its picture).
        m_Water->SetReflectionShownByWaterOnly(true);
        triangles({}, {});
        EXPECT_EQ(pictures + (blurred ? 2 : 1) * cube, triangles({}, {above, aboveBeside}));
    }
}

// The pond up and to the left in the view, over a yellow floor that fills the
// picture, shows the floor through its surface (the refraction alone: no
// fresnel mirroring, no depth fog); the picture keeps nothing of it far beside the pond.
TEST_F(WatermillPondTest, TheRefractionIsDrawnWhereThePondReadsIt)
{
    m_PondCentre = Ogre::Vector3(-900.0f, 900.0f, 0.0f);
    StartPond("Water.Reflection.FresnelPow 60\nWater.Refraction.Attenuation 0\n");
    m_Water->underwaterObjects = {AddBox({-30000, -30000, -400}, {30000, 30000, -300}, kWatermillWaterYellow)};
    m_Camera->setAspectRatio(static_cast<float>(m_Harness->Width()) / m_Harness->Height());
    ASSERT_TRUE(m_Scene->SetCurrentCamera(m_Camera));
    m_Scene->everyFrame = [this]() { m_Water->Update(); };
    m_Harness->Frame(2);

    const auto onThePond = ScreenPixel(*m_Harness, m_Camera, m_PondCentre);
    const uint32_t pixel = m_Harness->PixelAt(onThePond.first, onThePond.second);
    EXPECT_GT((pixel >> 16) & 0xff, 150u) << std::hex << pixel;
    EXPECT_GT((pixel >> 8) & 0xff, 150u) << std::hex << pixel;
    EXPECT_LT(pixel & 0xff, 100u) << std::hex << pixel;
    const Ogre::TexturePtr& refraction = m_Water->GetRefractionTexture();
    const int texels = static_cast<int>(refraction->getWidth() * refraction->getHeight());
    const int yellow = CountColour(ReadColour(refraction), kWatermillWaterYellow);
    EXPECT_GT(yellow, 0);
    EXPECT_LT(yellow, texels / 4);
}

TEST_F(WatermillPondTest, WhatLiesUnderTheSurfaceMeetsItsOutlineBelowItsPlane)
{
    StartPond();
    ASSERT_TRUE(m_Water->IsInitialized());
    // The pond is 400 square at the origin, its plane at height 0.
    const struct
    {
        const char* what;
        Ogre::Vector3 low;
        Ogre::Vector3 high;
        bool under;
    } cases[] = {
        {"below the middle", {-50, -50, -100}, {50, 50, -20}, true},
        {"below the bank, reaching under the edge", {150, -50, -100}, {600, 50, -20}, true},
        {"through the surface", {-50, -50, -10}, {50, 50, 10}, true},
        {"below the ground beside it", {300, -50, -100}, {600, 50, -20}, false},
        {"above the middle", {-50, -50, 10}, {50, 50, 100}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.under, m_Water->LiesUnder(Ogre::AxisAlignedBox(c.low, c.high))) << c.what;
    EXPECT_FALSE(m_Water->LiesUnder(Ogre::AxisAlignedBox::BOX_NULL));
    EXPECT_TRUE(m_Water->LiesUnder(Ogre::AxisAlignedBox::BOX_INFINITE));
    EXPECT_FALSE(WatermillWater().LiesUnder(Ogre::AxisAlignedBox(-50, -50, -100, 50, 50, -20)))
        << "without a surface nothing lies under it";
}
