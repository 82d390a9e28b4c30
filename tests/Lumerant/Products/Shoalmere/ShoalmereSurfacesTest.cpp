// The foam layer, the sea floor's caustics, the bump materials, the water and
// its reflection, and what each frame does with the windows, on the kit.
#include "ShoalmereScene.h"

#include <TestRerun.h>

#include <ShallowWater.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

using namespace Shoalmere3D;

namespace
{
Ogre::Pass* FirstPassOf(const Ogre::MaterialPtr& material)
{
    return material->getTechnique(0)->getPass(0);
}

Ogre::Pass* FirstPassOf(const std::string& material)
{
    return FirstPassOf(Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT));
}

// A four-float constant of a program's parameters.
Ogre::Vector4 Constant(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name)
{
    const Ogre::GpuConstantDefinition* definition = parameters->_findNamedConstantDefinition(name, false);
    if (!definition)
        return Ogre::Vector4(-1000.0f);
    const float* values = parameters->getFloatPointer(definition->physicalIndex);
    return Ogre::Vector4(values[0], values[1], values[2], values[3]);
}

using ShoalmereSurfacesTest = ShoalmereSceneTest;
}

TEST_F(ShoalmereSurfacesTest, TheFoamLayersTimeStartsAgainInTheFrameTheWaveRises)
{
    Start();
    const auto time = [this] {
        return Constant(FirstPassOf(m_Scene->GetFoamPostMaterial())->getVertexProgramParameters(), "Time");
    };
    ASSERT_TRUE(FrameUntil([this] { return m_Scene->GetWave().RiseStarted(); }));
    EXPECT_EQ(Ogre::Vector4::ZERO, time());
    EXPECT_EQ(0.0f, m_Scene->GetFoamPostTime());
    m_Harness->Frame();
    EXPECT_NEAR(1.0f / 30.0f, time().x, 1e-5f);
    EXPECT_EQ(time().x, time().w);
}

// The fog, the bump and the caustic speeds are read once per process: tests
// that depend on them run in a process of their own.
TEST_F(ShoalmereSurfacesTest, WithoutValuesTheFoamLayerKeepsItsDepthBiasAndTheCamerasTheirNearPlane)
{
    if (TestRerun::InANewProcess())
        return;
    StartWithoutValues();
    // A near plane of 0 is refused by the engine: the views keep their own.
    EXPECT_NEAR(20.0f, m_Scene->camera->getNearClipDistance(), 0.01f);
    EXPECT_NEAR(20.0f, m_Scene->sceneManager->getCamera("Camera02_01")->getNearClipDistance(), 0.01f);
    EXPECT_EQ(0.0f, m_Scene->camera->getFarClipDistance()) << "infinite";
    const Ogre::Pass* pass = FirstPassOf(m_Scene->GetFoamPostMaterial());
    // The engine's bias of -2e-6 in the file's units.
    EXPECT_FLOAT_EQ(2.0f, pass->getDepthBiasConstant());
    EXPECT_FALSE(pass->getDepthWriteEnabled());
    for (const char* name : {"FoamTiles", "FoamMoveSpeed", "FoamTransparence"})
        EXPECT_EQ(Ogre::Vector4::ZERO, Constant(pass->getVertexProgramParameters(), name)) << name;
}

TEST_F(ShoalmereSurfacesTest, TheCausticCycleLastsTheFrameRateOverTheFrameCount)
{
    Start(ValuesWith("Bottom01.Caustic.AnimationFPS 25"));
    const Ogre::TextureUnitState* projection = FirstPassOf(m_Scene->GetCausticMaterial())->getTextureUnitState("Projection");
    ASSERT_NE(nullptr, projection);
    EXPECT_EQ(50u, projection->getNumFrames());
    EXPECT_FLOAT_EQ(0.5f, projection->getAnimationDuration());
    EXPECT_EQ("Caustic_49.png", projection->getFrameTextureName(49));
    EXPECT_FALSE(m_Scene->sceneManager->getEntity("Bottom01")->isVisible()) << "seen through the water only";
}

TEST_F(ShoalmereSurfacesTest, AHoldingWaveScrollsNeitherTheBumpsNorTheCaustics)
{
    if (TestRerun::InANewProcess())
        return;
    Start();
    CWaterfallPond& surface = m_Scene->GetWater().GetWaterSurface();
    int holding = 0;
    int moving = 0;
    for (int frame = 0; frame < 400; ++frame)
    {
        const float offset = m_Scene->GetCausticOffset();
        m_Harness->Frame();
        if (m_Scene->GetWave().Phase() == WavePhase::Holding)
        {
            ++holding;
            EXPECT_EQ(Ogre::Vector2::ZERO, surface.GetBumpSpeed(0));
            EXPECT_EQ(offset, m_Scene->GetCausticOffset());
        }
        else
        {
            ++moving;
            EXPECT_NE(Ogre::Vector2::ZERO, surface.GetBumpSpeed(0));
        }
    }
    EXPECT_GT(holding, 0);
    EXPECT_GT(moving, 0);
}

TEST_F(ShoalmereSurfacesTest, TheShellsKeysReachItsOwnCloneNotThePlainMaterial)
{
    Start();
    const auto level = [](const char* material) {
        return Constant(FirstPassOf(material)->getFragmentProgramParameters(), "specularParameters").x;
    };
    const float plain = level("Bump_Shell 01");
    m_Scene->tuning.SetParameter("BumpMaterials.Shell.SpecularLevel", 0.93f);
    EXPECT_FLOAT_EQ(0.93f, level("Bump_Shell 01_Shell01"));
    EXPECT_EQ(plain, level("Bump_Shell 01"));
}

TEST_F(ShoalmereSurfacesTest, TheWaterMirrorsWhatStandsAboveItButNeverItself)
{
    Start();
    ShallowWater& water = m_Scene->GetWater();
    std::vector<std::string> reflected;
    for (const ShallowWater::ObjectRecord& record : water.GetReflectedObjects())
        reflected.push_back(record.entity->getName());
    EXPECT_EQ(0, std::count(reflected.begin(), reflected.end(), "Water01")) << "although its list names it";
    EXPECT_EQ(1, std::count(reflected.begin(), reflected.end(), "Sky01"));

    m_Harness->Frame(2);
    const Ogre::TexturePtr& texture = water.GetReflectionTexture();
    ASSERT_TRUE(texture);
    std::vector<uint8_t> pixels(texture->getWidth() * texture->getHeight() * 4);
    Ogre::PixelBox box(texture->getWidth(), texture->getHeight(), 1, Ogre::PF_BYTE_RGBA, pixels.data());
    texture->getBuffer()->blitToMemory(box);
    // The mirrored sky: blue above red.
    size_t sky = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        sky += pixels[i + 2] > pixels[i] + 20 && pixels[i + 2] > 120 ? 1 : 0;
    EXPECT_GT(sky, pixels.size() / 4 / 5);
}

TEST_F(ShoalmereSurfacesTest, EveryWindowShowsTheFogColourBehindAndTheSceneAdvancesOncePerFrame)
{
    if (TestRerun::InANewProcess())
        return;
    SceneHarnessOptions options;
    options.windows = 2;
    Start(ValuesWith("Wave.CoastMoveSpeed 1"), options);
    const float before = m_Scene->GetWave().Time();
    m_Harness->Frame(3);
    EXPECT_NEAR(before + 3.0f / 30.0f, m_Scene->GetWave().Time(), 1e-4f) << "the second window runs only the water";
    for (WindowRecord* record : m_Scene->windows)
        EXPECT_EQ(Ogre::ColourValue(0.74f, 0.84f, 0.92f, 1.0f), record->viewport->getBackgroundColour());
    EXPECT_EQ(Ogre::FOG_LINEAR, m_Scene->sceneManager->getFogMode());
}

TEST_F(ShoalmereSurfacesTest, TheFogIsReadOnceForTheProcess)
{
    if (TestRerun::InANewProcess())
        return;
    Start(ValuesWith("Fog.Density 0.5\nFog.Color.r 0.1"));
    m_Harness->Frame();
    m_Scene->tuning.SetParameter("Fog.Density", 0.25f);
    m_Harness->Frame();
    EXPECT_FLOAT_EQ(0.5f, m_Scene->sceneManager->getFogDensity()) << "a change while it runs counts for nothing";
    m_Harness.reset();

    Start(ValuesWith("Fog.Density 0.75\nFog.Color.r 0.9"));
    m_Harness->Frame();
    EXPECT_FLOAT_EQ(0.5f, m_Scene->sceneManager->getFogDensity()) << "nor does a later scene's file";
    EXPECT_FLOAT_EQ(0.1f, m_Scene->sceneManager->getFogColour().r);
}
