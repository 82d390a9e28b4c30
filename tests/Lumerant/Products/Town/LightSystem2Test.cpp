#include "SystemsScene.h"

#include "Town/Lights/LightSystem2.h"

#include <CTuningControlListener.h>

#include <OgreLight.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A scene's light system that records the lights handed to its hooks.
class RecordingLights : public Town3D::LightSystem2
{
public:
    RecordingLights(uint32_t defaultMask, const std::map<std::string, uint32_t>& masks)
    {
        m_DefaultLightMask = defaultMask;
        m_GroupLightMasks = masks;
    }
    void OnGroupedLight(Ogre::Light* light, const std::string& group) override
    {
        grouped.push_back(light->getName() + " in " + group);
    }
    void OnSunLight(Ogre::Light* light) override { suns.push_back(light->getName()); }

    std::vector<std::string> grouped;
    std::vector<std::string> suns;
};

class LightSystem2Test : public ::testing::Test
{
protected:
    void Init(uint32_t defaultMask = 0, const std::map<std::string, uint32_t>& masks = {})
    {
        m_Lights = std::make_unique<RecordingLights>(defaultMask, masks);
        m_Lights->InitLightParameters(m_Scene.Manager(), &m_Listener);
    }
    Ogre::Light* Light(const std::string& name) const { return m_Scene.Manager()->getLight(name); }
    void Set(const std::string& name, float value) { m_Scene.Tuning().SetParameter("Light.Street_Big." + name, value); }

    SystemsScene m_Scene;
    CTuningControlListener m_Listener{&m_Scene.Tuning()};
    std::unique_ptr<RecordingLights> m_Lights;
};
}

TEST_F(LightSystem2Test, AGroupTakesItsFirstLightsColourUntilTuned)
{
    Init();
    EXPECT_EQ(m_Lights->grouped, (std::vector<std::string>{"Light_Street_Big_07 in Street_Big",
                                                            "Light_Street_Big_08 in Street_Big"}));
    for (const char* name : {"Light_Street_Big_07", "Light_Street_Big_08"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Light(name)->getDiffuseColour(), Ogre::ColourValue(1, 0, 0));
        EXPECT_EQ(Light(name)->getSpecularColour(), Ogre::ColourValue(1, 0, 0));
        EXPECT_FLOAT_EQ(Light(name)->getAttenuationRange(), 10000.0f);
    }
    Set("Color.R", 0.5f);
    Set("Color.G", 0.5f);
    Set("Color.B", 0.5f);
    Set("Power", 2.0f);
    EXPECT_EQ(Light("Light_Street_Big_08")->getDiffuseColour(), Ogre::ColourValue(1, 1, 1));
    EXPECT_EQ(Light("Light_Street_Big_08")->getSpecularColour(), Ogre::ColourValue(0.5f, 0.5f, 0.5f));
}

TEST_F(LightSystem2Test, EnableAndRangeSetTheAttenuation)
{
    Init();
    struct Case
    {
        float enable;
        float range;
        float expectedRange;
        float quadratic;
    };
    const Case cases[] = {
        {0.5f, 100.0f, 0.0f, 0.01f},
        {0.51f, 100.0f, 100.0f, 0.01f},
        {1.0f, 0.0f, 0.001f, 1e8f},
        {1.0f, -5.0f, 0.001f, 1e8f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "enable " << c.enable << ", range " << c.range);
        Set("Enable", c.enable);
        Set("Range", c.range);
        const Ogre::Light* light = Light("Light_Street_Big_07");
        EXPECT_FLOAT_EQ(light->getAttenuationRange(), c.expectedRange);
        EXPECT_FLOAT_EQ(light->getAttenuationConstant(), 0.0f);
        EXPECT_FLOAT_EQ(light->getAttenuationLinear(), 0.0f);
        EXPECT_NEAR(light->getAttenuationQuadric() / c.quadratic, 1.0f, 1e-4f);
    }
}

TEST_F(LightSystem2Test, MasksComeFromTheTableAndUngroupedLightsLightNothing)
{
    Init(2, {{"Street_Big", 4}, {"Tree", 8}});
    EXPECT_EQ(Light("Light_Street_Big_07")->getLightMask(), 4u);
    EXPECT_EQ(Light("Light_Street_Big_08")->getLightMask(), 4u);
    for (const char* name : {"Light_Tree", "Spot_Tree_01", "Starlight Sun"})
        EXPECT_EQ(Light(name)->getLightMask(), 0u) << name;
    EXPECT_EQ(m_Lights->suns, std::vector<std::string>{"Starlight Sun"});
    EXPECT_EQ(m_Lights->grouped.size(), 2u);
    for (const char* prefix : {"Light.Tree.", "Light.Spot_Tree.", "Light.Starlight Sun.", "Light.Light_Tree."})
        EXPECT_FALSE(m_Scene.Tuning().HasParameter(std::string(prefix) + "Enable")) << prefix;
}

TEST_F(LightSystem2Test, AGroupOutsideTheTableGetsTheDefaultMask)
{
    Init(2, {{"Tree", 8}});
    EXPECT_EQ(Light("Light_Street_Big_07")->getLightMask(), 2u);
    EXPECT_EQ(Light("Light_Street_Big_08")->getLightMask(), 2u);
}
