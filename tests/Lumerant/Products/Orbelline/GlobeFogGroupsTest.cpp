// The globe's fog groups: the fog of a zoom between the three levels, the
// camera's height above the orbit, enabling by name, and the lit modes' fog
// constants in the entities' programs.
#include "GlobeSceneRun.h"

#include "Orbelline/Lighting/ScatteringEffect.h"

#include <MaterialCloning.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace Orbelline3D;

namespace
{
class GlobeFogGroupsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Run = std::make_unique<GlobeSceneRun>(new COrbelline());
        ASSERT_TRUE(m_Run->harness->Load());
        m_Scene = m_Run->scene;
    }

    // A group whose callback keeps the last settings it was given.
    void Create(const std::string& name, bool enabled = true)
    {
        m_Scene->CreateFogGroup(
            name, [this, name](const OrbellineFogSettings& settings) { m_Received[name] = settings; }, enabled);
    }

    void SetLevel(const std::string& group, const char* level, float start, float end)
    {
        m_Scene->tuning.SetParameter("Fog." + group + "." + level + "Start", start);
        m_Scene->tuning.SetParameter("Fog." + group + "." + level + "End", end);
    }

    // Puts the scene camera at this distance from the globe's centre.
    void PlaceCamera(float distance)
    {
        m_Scene->camera->detachFromParent();
        m_Scene->camera->setPosition(0.0f, 0.0f, distance);
    }

    float OrbitRadius() { return m_Scene->tuning.GetParameter("Camera.Orbelline.OrbitRadius", 0.0f).Value; }

    std::unique_ptr<GlobeSceneRun> m_Run;
    COrbelline* m_Scene = nullptr;
    std::map<std::string, OrbellineFogSettings> m_Received;
};

float FloatConstant(const Ogre::GpuProgramParametersSharedPtr& parameters, const char* name, size_t index = 0)
{
    const Ogre::GpuConstantDefinition* definition = parameters->_findNamedConstantDefinition(name, false);
    return definition ? parameters->getFloatPointer(definition->physicalIndex)[index] : NAN;
}

int IntConstant(const Ogre::GpuProgramParametersSharedPtr& parameters, const char* name)
{
    const Ogre::GpuConstantDefinition* definition = parameters->_findNamedConstantDefinition(name, false);
    return definition ? *parameters->getIntPointer(definition->physicalIndex) : -1;
}

Ogre::GpuProgramParametersSharedPtr VertexParameters(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getVertexProgramParameters();
}
}

TEST_F(GlobeFogGroupsTest, TheFogOfAZoomLiesBetweenTheMiddleAndTheNearestEndLevel)
{
    m_Scene->tuning.SetParameter("Fog.Default.Color.r", 0.0f);
    m_Scene->tuning.SetParameter("Fog.Default.Color.g", 255.0f);
    m_Scene->tuning.SetParameter("Fog.Default.Color.b", 0.0f);
    Create("Test.Zoom");
    SetLevel("Test.Zoom", "Min", 100.0f, 200.0f);
    SetLevel("Test.Zoom", "Mid", 1000.0f, 3000.0f);
    SetLevel("Test.Zoom", "Max", 2000.0f, 5000.0f);
    PlaceCamera(OrbitRadius());

    struct Case
    {
        float zoom;
        float start;
        float end;
    };
    for (const Case& c : {Case{0.5f, 1500.0f, 4000.0f}, Case{-2.0f, 100.0f, 200.0f}, Case{-0.5f, 550.0f, 1600.0f},
                          Case{0.0f, 1000.0f, 3000.0f}, Case{3.0f, 2000.0f, 5000.0f}})
    {
        SCOPED_TRACE(c.zoom);
        m_Scene->UpdateFogGroups(c.zoom);
        const OrbellineFogSettings& fog = m_Received["Test.Zoom"];
        EXPECT_NEAR(fog.start, c.start, 1e-2f);
        EXPECT_NEAR(fog.end, c.end, 1e-2f);
        EXPECT_FLOAT_EQ(fog.red, 0.0f);
        EXPECT_FLOAT_EQ(fog.green, 1.0f);
        EXPECT_FLOAT_EQ(fog.blue, 0.0f);
        EXPECT_FLOAT_EQ(fog.alpha, 1.0f);
    }
    m_Scene->UpdateFogGroups(-2.0f);
    EXPECT_EQ(m_Received["Test.Zoom"].start, 100.0f) << "the minimum level exactly";

    // The camera's height above the orbit moves the fog with it.
    PlaceCamera(OrbitRadius() + 1000.0f);
    m_Scene->UpdateFogGroups(0.0f);
    EXPECT_NEAR(m_Received["Test.Zoom"].start, 2000.0f, 1e-2f);
    EXPECT_NEAR(m_Received["Test.Zoom"].end, 4000.0f, 1e-2f);
    PlaceCamera(OrbitRadius() - 500.0f);
    m_Scene->UpdateFogGroups(0.0f);
    EXPECT_NEAR(m_Received["Test.Zoom"].start, 500.0f, 1e-2f);

    // A level's change reaches the callback at once.
    SetLevel("Test.Zoom", "Mid", 700.0f, 900.0f);
    EXPECT_NEAR(m_Received["Test.Zoom"].end, 400.0f, 1e-2f);

    // The orbit is the scene's as it stands, not as the process first read it.
    m_Scene->tuning.SetParameter("Camera.Orbelline.OrbitRadius", OrbitRadius() + 2000.0f);
    PlaceCamera(OrbitRadius());
    m_Scene->UpdateFogGroups(0.0f);
    EXPECT_NEAR(m_Received["Test.Zoom"].start, 700.0f, 1e-2f);
}

TEST_F(GlobeFogGroupsTest, GroupsAreEnabledByWholeNameAndKeepTheirFirstCallback)
{
    for (const char* name : {"Default.Orbelline", "Scattering.Orbelline", "Default.Clouds", "Scattering.Clouds",
                             "NoDefault.Orbelline"})
        Create(name, false);
    m_Scene->EnableFogGroups("Default.*");
    std::vector<std::string> enabled;
    for (const auto& [name, group] : m_Scene->fogGroups)
        if (group.enabled)
            enabled.push_back(name);
    EXPECT_EQ(enabled, (std::vector<std::string>{"Default.Clouds", "Default.Orbelline"}));

    m_Received.clear();
    bool secondCalled = false;
    m_Scene->CreateFogGroup("Default.Clouds", [&secondCalled](const OrbellineFogSettings&) { secondCalled = true; },
                            true);
    m_Scene->UpdateFogGroups(0.0f);
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(m_Received.count("Default.Clouds"), 1u);
    EXPECT_EQ(m_Received.count("Scattering.Clouds"), 0u) << "disabled groups get nothing";

    // A removed group's levels no longer reach anyone.
    m_Scene->RemoveFogGroup("Default.Clouds");
    m_Received.clear();
    SetLevel("Default.Clouds", "Mid", 10.0f, 20.0f);
    EXPECT_EQ(m_Received.count("Default.Clouds"), 0u);
    EXPECT_EQ(m_Scene->fogGroups.count("Default.Clouds"), 0u);
    m_Scene->RemoveFogGroup("Default.Clouds");
}

TEST_F(GlobeFogGroupsTest, LitModesWriteTheirFogConstantsButNotIntoTheAtmospheresOrTheSun)
{
    Ogre::SceneManager* sceneManager = m_Scene->sceneManager;
    ASSERT_TRUE(sceneManager->hasEntity("bb2_Sun01"));
    Ogre::Entity* probe = sceneManager->createEntity("FogProbe", sceneManager->getEntity("bb2_Sun01")->getMesh());
    sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(probe);
    const std::vector<std::string> guarded = {"bb2_Sun01", "bb2_Atmosphere01", "bb2_Atmosphere02"};
    struct Case
    {
        int mode;
        const char* material;
    };
    for (const Case& c : {Case{2, "OceanWaterBumpDayNight"}, Case{3, "OceanWaterBumpScattering"}})
    {
        SCOPED_TRACE(c.mode);
        m_Scene->SetLightingMode(c.mode);
        // The halo of the simple lights is gone in scattering mode: an entity
        // of its name stands in for it.
        if (!sceneManager->hasEntity("bb2_Atmosphere01"))
            sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(
                sceneManager->createEntity("bb2_Atmosphere01", sceneManager->getEntity("bb2_Sun01")->getMesh()));
        // Each entity gets a copy of the lit material of its own.
        std::vector<std::string> probes = guarded;
        probes.push_back("FogProbe");
        for (const std::string& name : probes)
        {
            const std::string copy = name + "/Fog" + std::to_string(c.mode);
            ASSERT_TRUE(CloneMaterialDefaultGroup(c.material, copy));
            sceneManager->getEntity(name)->setMaterialName(copy);
        }
        // The globe's fog groups hand the scene this colour.
        m_Scene->tuning.SetParameter("Fog.Default.Color.b", 191.25f);
        m_Scene->UpdateFogGroups(0.0f);

        const Ogre::GpuProgramParametersSharedPtr written = VertexParameters(probe);
        if (c.mode == 3)
        {
            const int sectors = IntConstant(written, "nFogSectors");
            EXPECT_GT(sectors, 0);
            EXPECT_EQ(static_cast<size_t>(sectors), m_Scene->scatteringEffect->m_fogSectorColors.size());
            EXPECT_FLOAT_EQ(FloatConstant(written, "v3StartVector"), m_Scene->scatteringEffect->m_horizonPoint.x);
            EXPECT_FLOAT_EQ(FloatConstant(written, "fogScatteringColors", 1),
                            m_Scene->scatteringEffect->m_fogSectorColors[0].g);
        }
        else
            EXPECT_FLOAT_EQ(FloatConstant(written, "v4FogColor", 2), 0.75f);
        for (const std::string& name : guarded)
        {
            const Ogre::GpuProgramParametersSharedPtr untouched = VertexParameters(sceneManager->getEntity(name));
            if (c.mode == 3)
                EXPECT_EQ(IntConstant(untouched, "nFogSectors"), 0) << name;
            else
                EXPECT_FLOAT_EQ(FloatConstant(untouched, "v4FogColor", 2), 0.0f) << name;
        }
    }
}
