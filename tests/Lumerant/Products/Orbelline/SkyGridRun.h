#pragma once

#include "Orbelline/Grid/GridGeometry.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/StarrySky/StarrySkyGrid.h"
#include "Orbelline/StarrySky/StarrySkyGridPart.h"

#include <Common/Astronomy/AstronomicalSeries.h>
#include <Common/LMBaseApplication.h>

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TextureFont.h>

#include <OgreCamera.h>
#include <OgreLight.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cmath>
#include <memory>
#include <stdexcept>

// The sky-map grid as a scene shows it: the kit's grid values, objects
// database and sky caption font, a sky node of its own, the grid made at
// scene start and updated every frame with the scene camera.
class SkyGridScene : public LMBaseApplication
{
public:
    bool LoadScene() override { return true; }

    bool InitScene() override
    {
        database = std::make_unique<Orbelline3D::CObjectsDB>("objects.db", "en");
        font = std::make_unique<TextureFont>();
        font->Load("Stars_en.fnt", "Stars_outline_en.dds");
        skyNode = sceneManager->getRootSceneNode()->createChildSceneNode("SkyGridTestSky");
        camera->setNearClipDistance(100.0f);
        camera->setFarClipDistance(0.0f);
        camera->setFOVy(Ogre::Degree(40.0f));
        StandAt(Ogre::Vector3::UNIT_Z, Ogre::Vector3::UNIT_X);
        MakeGrid();
        return true;
    }

    void UpdateScene(const Ogre::FrameEvent&) override
    {
        if (grid)
            grid->Update(camera);
    }

    void destroyScene() override
    {
        grid.reset();
        font.reset();
        database.reset();
        LMBaseApplication::destroyScene();
    }

    // The grid anew for the camera where it stands now, as the owners make it.
    void MakeGrid()
    {
        grid.reset();
        grid = std::make_unique<Orbelline3D::CStarrySkyGrid>(sceneManager, font.get(), skyNode);
        grid->Init(&tuning, camera);
        grid->SetRenderQueueGroups();
    }

    // The camera at the observer's place above the planet in the zenith
    // direction, looking along direction, +Z up.
    void StandAt(const Ogre::Vector3& zenith, const Ogre::Vector3& direction)
    {
        Ogre::SceneNode* node = camera->getParentSceneNode();
        node->setPosition(zenith.normalisedCopy() * 18551.0f);
        node->setFixedYawAxis(true, Ogre::Vector3::UNIT_Z);
        node->lookAt(node->getPosition() + direction, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
        node->_update(true, true);
    }

    // The light "Sun" shining along direction.
    void ShineSun(const Ogre::Vector3& direction)
    {
        if (!sceneManager->hasLight("Sun"))
        {
            Ogre::Light* sun = sceneManager->createLight("Sun");
            sun->setType(Ogre::Light::LT_DIRECTIONAL);
            sceneManager->getRootSceneNode()->createChildSceneNode("SkyGridTestSun")->attachObject(sun);
        }
        Ogre::SceneNode* node = sceneManager->getSceneNode("SkyGridTestSun");
        node->setDirection(direction.normalisedCopy(), Ogre::Node::TS_WORLD);
        node->_update(true, false);
    }

    template <typename Kind>
    Kind& PartAs() const
    {
        for (const auto& part : grid->GetParts())
            if (auto* kind = dynamic_cast<Kind*>(part.get()); kind != nullptr && typeid(*part) == typeid(Kind))
                return *kind;
        throw std::runtime_error("no such part");
    }

    std::unique_ptr<Orbelline3D::CObjectsDB> database;
    std::unique_ptr<TextureFont> font;
    Ogre::SceneNode* skyNode = nullptr;
    std::unique_ptr<Orbelline3D::CStarrySkyGrid> grid;
};

struct SkyGridRun
{
    explicit SkyGridRun(unsigned width = 320, unsigned height = 180)
        : app(new SkyGridScene())
        , harness(app, Options(width, height))
    {
        EnterTestWorkingFolder();
        loaded = harness.Load();
    }

    static SceneHarnessOptions Options(unsigned width, unsigned height)
    {
        SceneHarnessOptions options;
        options.width = width;
        options.height = height;
        options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
        options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite/Fonts");
        options.options["values.txt"] = "SkyGrid.txt";
        options.date = UtcTime(2026, 3, 20, 21, 30, 0, 250);
        return options;
    }

    // The sky point at declination and right ascension (degrees) and radius.
    static Ogre::Vector3 SkyPoint(float declination, float rightAscension, float radius)
    {
        static const float equinox = static_cast<float>(GreenwichSiderealTime(2451545.0, 0.0));
        return Orbelline3D::GlobePoint(declination, rightAscension - equinox, radius);
    }

    SkyGridScene* app;
    SceneHarness harness;
    bool loaded = false;
};
