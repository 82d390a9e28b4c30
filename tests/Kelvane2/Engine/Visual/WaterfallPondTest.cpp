#include "EffectTestScene.h"

#include <CGlobalTimer.h>
#include <CWaterfallPond.h>
#include <LogCapture.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <regex>

namespace
{
const unsigned int kWaterfallPondSide = 64;

std::vector<float> Constant(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name)
{
    const Ogre::GpuConstantDefinition& definition = parameters->getConstantDefinition(name);
    const float* values = parameters->getFloatPointer(definition.physicalIndex);
    return std::vector<float>(values, values + definition.elementSize);
}

class WaterfallPondTest : public ::testing::Test
{
protected:
    WaterfallPondTest()
    {
        m_Pond.SetTuningControl(&m_Tuning);
        m_Pond.CloneMaterial("BaseWater");
        // The water 10 below the camera, which looks down at it.
        m_Water = m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -10.0f), 40.0f, Ogre::ColourValue::Blue);
        m_Pond.SetEntity(m_Water);
        m_Pond.camera = m_Scene.GetCamera();
    }

    Ogre::Pass* WaterPass() const { return m_Pond.GetMaterial()->getTechnique(0)->getPass(0); }
    std::vector<float> Fragment(const std::string& name) const
    {
        return Constant(WaterPass()->getFragmentProgramParameters(), name);
    }
    std::vector<float> Vertex(const std::string& name) const
    {
        return Constant(WaterPass()->getVertexProgramParameters(), name);
    }

    EffectTestScene m_Scene{kWaterfallPondSide, kWaterfallPondSide};
    TuningControl m_Tuning;
    CWaterfallPond m_Pond;
    Ogre::Entity* m_Water = nullptr;
};
}

TEST_F(WaterfallPondTest, TheMaterialIsAClonePerWater)
{
    EXPECT_TRUE(std::regex_match(m_Pond.GetMaterial()->getName(), std::regex("BaseWater[0-9]+")));
    EXPECT_EQ(m_Pond.GetMaterial(), m_Water->getSubEntity(0)->getMaterial());
}

TEST_F(WaterfallPondTest, ParametersTakeThePrefixAndTheirDefaultsButFogIsAbsolute)
{
    m_Pond.AddToTuning("Water");

    struct Case
    {
        const char* name;
        float value;
    };
    const Case cases[] = {
        {"Water.Bump.TexCoord.Displ_X", 0.1f},
        {"Water.Bump.TexCoord.Displ_3Y", 0.1f},
        {"Water.Bump.TexCoord.Tile", 5.0f},
        {"Water.Bump.Attenuation_HiQuality.Max", 100000.0f},
        {"Fog.WaterDensity", 0.00001f},
        {"Fog.ColorR", 1.0f},
        {"Water.Refraction.DepthFactor", 0.0002f},
        {"Water.Refraction.FogColor.G", 1.0f},
        {"Water.Refraction.Attenuation", 0.0f},
        {"Water.Reflection.FresnelPow", 3.0f},
        {"Water.Reflection.PlanarVsCubemapFactor", 2.0f},
        {"Water.ProjectionScale.W", 1.0f},
        {"Water.Specular.Power", 10.0f},
        {"Water.ClipPlaneShift", 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_Tuning.HasParameter(c.name));
        EXPECT_FLOAT_EQ(c.value, m_Tuning.GetParameter(c.name, -1.0f).Value);
    }
    EXPECT_FALSE(m_Tuning.HasParameter("Water.Fog.WaterDensity"));
    EXPECT_FALSE(m_Tuning.HasParameter("Water.Diffuse.Alpha"));
    EXPECT_EQ(3.0f, Fragment("fresnelPow")[0]);
    EXPECT_EQ(5.0f, Vertex("bumpTile")[0]);
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f, 0.0f, 1.0f}), Fragment("refrFogColor"));
    EXPECT_FLOAT_EQ(0.0002f, m_Pond.GetDepthFactor());
}

TEST_F(WaterfallPondTest, TheFlagsChooseTheGroups)
{
    struct Case
    {
        bool simple, refraction, lowQuality;
        std::vector<std::string> present, absent;
    };
    const Case cases[] = {
        {true, true, false, {"Pond.Diffuse.Alpha", "Pond.Specular.Level", "Pond.Bump.Attenuation_HiQuality.Min"},
         {"Pond.Reflection.Intensity", "Pond.Refraction.Intensity", "Pond.Refraction.ShadeColor.R",
          "Pond.ProjectionScale.X"}},
        {false, false, true, {"Pond.Refraction.ShadeColor.R", "Pond.Reflection.Intensity",
                              "Pond.Bump.Attenuation_LowQuality.Min"},
         {"Pond.Refraction.Intensity", "Pond.Bump.Attenuation_HiQuality.Min"}},
    };
    for (const Case& c : cases)
    {
        TuningControl tuning;
        CWaterfallPond pond;
        pond.simpleDiffuseWater = c.simple;
        pond.refractionParameters = c.refraction;
        pond.lowQuality = c.lowQuality;
        pond.SetTuningControl(&tuning);
        pond.AddToTuning("Pond");
        for (const std::string& name : c.present)
            EXPECT_TRUE(tuning.HasParameter(name)) << name;
        for (const std::string& name : c.absent)
            EXPECT_FALSE(tuning.HasParameter(name)) << name;
    }
}

TEST_F(WaterfallPondTest, SettersSendTheirConstants)
{
    m_Pond.SetFogDensity(0.1f);
    EXPECT_FLOAT_EQ(0.1f, Fragment("fogDensity")[0]);
    EXPECT_FLOAT_EQ(0.01f, Fragment("fogDensity2")[0]);

    m_Pond.SetProjectionScale(2.0f, 4.0f, 1.0f, 1.0f);
    EXPECT_EQ((std::vector<float>{1.0f, 2.0f, 1.0f, 1.0f}), Fragment("projectionScale"));
    m_Pond.SetProjectionShift(0.5f, 0.25f);
    EXPECT_EQ((std::vector<float>{0.5f, 0.25f, 0.0f, 0.0f}), Fragment("projectionShift"));
    m_Pond.SetReflectionShadeColor(0.25f, 0.5f, 0.75f);
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}), Fragment("reflShadeColor"));
    m_Pond.SetSpecularLevel(3.0f);
    EXPECT_EQ(3.0f, Fragment("specularLevel")[0]);
}

TEST_F(WaterfallPondTest, BumpsScrollWithTheFrameTime)
{
    Ogre::Timer engineTimer;
    CGlobalTimer clock(&engineTimer);
    clock.delta = 0.5f;
    m_Pond.useDepthTexture = false;
    m_Pond.AddToTuning("Water");
    m_Tuning.SetParameter("Water.Bump.TexCoord.Displ_X", 0.1f);
    m_Tuning.SetParameter("Water.Bump.TexCoord.Displ_Y", 0.2f);

    m_Pond.Update();
    EXPECT_EQ((std::vector<float>{0.05f, 0.1f, 0.0f, 0.0f}), Vertex("bumpDispl1"));
    m_Pond.Update();
    EXPECT_EQ((std::vector<float>{0.1f, 0.2f, 0.0f, 0.0f}), Vertex("bumpDispl1"));
    EXPECT_FALSE(m_Scene.GetCamera()->isCustomNearClipPlaneEnabled());
}

TEST_F(WaterfallPondTest, TheClipPlaneFacesDownAtTheRaisedWaterLevel)
{
    m_Water->getParentSceneNode()->setPosition(0.0f, 0.0f, 10.0f);
    m_Pond.SetEntity(m_Water);
    m_Pond.AddToTuning("Water");

    m_Tuning.SetParameter("Water.ClipPlaneShift", 2.0f);

    EXPECT_EQ(Ogre::Vector3(0.0f, 0.0f, -1.0f), m_Pond.GetClipPlane().normal);
    EXPECT_EQ(12.0f, m_Pond.GetClipPlane().d);
}

TEST_F(WaterfallPondTest, AnEmptyTextureLeavesItsUnitAlone)
{
    const Ogre::TexturePtr texture = m_Scene.MakeTexture(2, 2, std::vector<uint8_t>(12, 128));
    using Setter = void (CWaterfallPond::*)(const Ogre::TexturePtr&);
    const std::pair<const char*, Setter> setters[] = {
        {"Bump", &CWaterfallPond::SetBumpTexture},
        {"Diffuse", &CWaterfallPond::SetDiffuseTexture},
        {"Reflection", &CWaterfallPond::SetReflectionTexture},
        {"Refraction", &CWaterfallPond::SetRefractionTexture},
        {"Specular", &CWaterfallPond::SetSpecularTexture},
    };
    for (const auto& setter : setters)
    {
        (m_Pond.*setter.second)(texture);
        (m_Pond.*setter.second)(Ogre::TexturePtr());
        EXPECT_EQ(texture->getName(), WaterPass()->getTextureUnitState(setter.first)->getTextureName())
            << setter.first;
    }
}

TEST_F(WaterfallPondTest, TheDepthPassDrawsWhatLiesBelowTheWater)
{
    Ogre::Timer engineTimer;
    CGlobalTimer clock(&engineTimer);
    m_Pond.depthTextureWidth = kWaterfallPondSide;
    m_Pond.depthTextureHeight = kWaterfallPondSide;
    ASSERT_TRUE(m_Pond.CreateDepthTexture(m_Scene.GetSceneManager()));
    const Ogre::TexturePtr& depth = m_Pond.GetDepthTexture();
    EXPECT_EQ(Ogre::PF_FLOAT16_R, depth->getFormat());
    EXPECT_EQ(depth->getName(), WaterPass()->getTextureUnitState("Depth")->getTextureName());
    m_Pond.AddToTuning("Water");
    m_Tuning.SetParameter("Water.Refraction.DepthFactor", 0.25f);
    // 2 below the water, a third of the picture wide.
    m_Pond.AddDepthObject(m_Scene.AddSquare(Ogre::Vector3(0.0f, 0.0f, -12.0f), 8.0f, Ogre::ColourValue::Red));

    m_Pond.Update();

    const std::vector<uint8_t> pixels = m_Scene.ReadTexture(depth);
    EXPECT_NEAR(127, RedAt(pixels, kWaterfallPondSide, kWaterfallPondSide / 2, kWaterfallPondSide / 2), 2) << "depth 2 times 0.25";
    EXPECT_EQ(255, RedAt(pixels, kWaterfallPondSide, 2, 2)) << "nothing there";

    // Looking up, away from the water, with the square gone deeper: the depth waits.
    Ogre::SceneNode* eye = m_Scene.GetCamera()->getParentSceneNode();
    const Ogre::Quaternion down = eye->getOrientation();
    eye->pitch(Ogre::Degree(180.0f));
    m_Pond.GetDepthObjects().front()->getParentSceneNode()->setPosition(0.0f, 0.0f, -13.0f);
    m_Pond.Update();
    EXPECT_EQ(pixels, m_Scene.ReadTexture(depth));
    eye->setOrientation(down);
    m_Pond.Update();
    EXPECT_NEAR(191, RedAt(m_Scene.ReadTexture(depth), kWaterfallPondSide, kWaterfallPondSide / 2, kWaterfallPondSide / 2), 2) << "depth 3 times 0.25";
}

TEST_F(WaterfallPondTest, UnsupportedSettersOnlyLog)
{
    LogCapture log;
    m_Pond.Reset();
    m_Pond.SetDepthFactor(0.5f);
    EXPECT_TRUE(log.Contains("CWaterfallPond::Reset not implemented!"));
    EXPECT_TRUE(log.Contains("CWaterfallPond::SetDepthFactor not implemented!"));
    EXPECT_EQ(0.5f, m_Pond.GetDepthFactor());
}
