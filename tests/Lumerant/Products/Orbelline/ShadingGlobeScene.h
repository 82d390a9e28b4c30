#pragma once

#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/ScatteringEffect.h"
#include "Orbelline/StarrySky/Sun.h"

#include <Common/LMBaseApplication.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <CSceneLoader.h>

#include <OgreCamera.h>
#include <OgreLight.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

// The shading test pack as a scene: the objects whose variants the globe's
// lighting builds, the ocean and the atmosphere shell around the globe at
// the origin, the camera at three radii on -Y looking at 0 N 0 E, and the sun
// as a directional light (and the globe's sun node) at an angle from the
// view axis: 0 behind the camera, 180 behind the globe.
class ShadingGlobeScene : public LMBaseApplication
{
public:
    static constexpr float kRadius = 18600.0f;

    // The globe's sun with a node the test places.
    class Sun : public Orbelline3D::CSun
    {
    public:
        void SetNode(Ogre::SceneNode* node) { m_Node = node; }
    };

    bool LoadScene() override
    {
        tuning.GetParameter("OrbellineRadius", kRadius);
        CSceneLoader loader;
        loader.Load("GlobeShadingTest.SSS", sceneManager);
        m_Light = sceneManager->createLight("ShadingSunLight");
        m_Light->setType(Ogre::Light::LT_DIRECTIONAL);
        m_SunNode = sceneManager->getRootSceneNode()->createChildSceneNode("ShadingSun");
        // The scene makes its lights point lights that reach a million units: the light stands nearer than the sun.
        m_LightNode = sceneManager->getRootSceneNode()->createChildSceneNode("ShadingSunLight");
        m_LightNode->attachObject(m_Light);
        return sceneManager->hasEntity("Ocean01");
    }

    bool InitScene() override
    {
        camera->setNearClipDistance(500.0f);
        camera->setFarClipDistance(20.0f * kRadius);
        PlaceEye(camera->getParentSceneNode(), kRadius);
        SetSunAngle(0.0f);
        sun.SetNode(m_SunNode);
        return true;
    }

    // The camera's node at three radii on -Y, looking at the globe's centre, up the polar axis.
    static void PlaceEye(Ogre::SceneNode* node, float radius)
    {
        node->setPosition(0.0f, -3.0f * radius, 0.0f);
        node->setOrientation(Ogre::Quaternion(Ogre::Vector3::UNIT_X, Ogre::Vector3::UNIT_Z, Ogre::Vector3::NEGATIVE_UNIT_Y));
    }

    // The way to a sun at degrees from the view axis, turned about the polar axis.
    static Ogre::Vector3 ToSun(float degrees)
    {
        return Ogre::Quaternion(Ogre::Degree(degrees), Ogre::Vector3::UNIT_Z) * Ogre::Vector3::NEGATIVE_UNIT_Y;
    }

    // The sun at degrees from the view axis, turned about the polar axis.
    void SetSunAngle(float degrees)
    {
        const Ogre::Vector3 toSun = ToSun(degrees);
        m_SunNode->setPosition(toSun * Orbelline3D::CSun::kDistance);
        m_LightNode->setPosition(toSun * kLightDistance);
        m_LightNode->setDirection(-toSun, Ogre::Node::TS_WORLD);
    }

    Sun sun;

private:
    Ogre::Light* m_Light = nullptr;
    Ogre::SceneNode* m_SunNode = nullptr;
    Ogre::SceneNode* m_LightNode = nullptr;
    static constexpr float kLightDistance = 8e5f;
};

// The shading pack under the harness, with the globe's content beside it.
inline std::unique_ptr<SceneHarness> LoadShadingGlobe(ShadingGlobeScene*& scene, unsigned int size = 256)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.width = size;
    options.height = size;
    options.AddContentFolder(TestPaths::BinDir() + "/TestData/Globe");
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
    scene = new ShadingGlobeScene();
    auto harness = std::make_unique<SceneHarness>(scene, options);
    return harness;
}

// A test on the loaded shading pack with both effects made as the globe makes
// them; a fixture that adds parts drops them before the effects.
class ShadingGlobeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Harness = LoadShadingGlobe(m_Scene, 64);
        ASSERT_TRUE(m_Harness->Load()) << ::testing::PrintToString(m_Harness->Log().Lines());
        m_Harness->Frame();
        m_Lighting = std::make_unique<Orbelline3D::CLightingEffect>(&m_Scene->tuning);
        m_Scattering = std::make_unique<Orbelline3D::CScatteringEffect>(&m_Scene->sun, &m_Scene->tuning);
    }

    void TearDown() override
    {
        m_Scattering.reset();
        m_Lighting.reset();
        m_Harness.reset();
    }

    ShadingGlobeScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    std::unique_ptr<Orbelline3D::CLightingEffect> m_Lighting;
    std::unique_ptr<Orbelline3D::CScatteringEffect> m_Scattering;
};
