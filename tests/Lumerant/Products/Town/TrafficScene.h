#pragma once

#include "Town/Traffic/Car.h"
#include "Town/Traffic/CarPath.h"
#include "Town/Traffic/CarPathSegment.h"
#include "Town/Traffic/CarSystem.h"

#include <TownPackWriter.h>

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <HeadlessSceneRoot.h>
#include <TestPaths.h>

#include <OgreCamera.h>
#include <OgreRoot.h>
#include <OgreSceneNode.h>
#include <OgreSceneManager.h>

#include <memory>
#include <string>

// The towns' traffic test kit as the build writes it.
inline std::string TownKitFolder()
{
    return TestPaths::BinDir() + "/Resources/Town";
}

// The traffic pack (or a variant of it) loaded into a scene without
// rendering, on an engine clock that the tests step.
class TrafficScene
{
public:
    explicit TrafficScene(const TownPack::TrafficSceneOptions* variant = nullptr)
        : m_Clock(Ogre::Root::getSingleton().getTimer())
    {
        std::string file = "TrafficTest.SSS";
        if (variant)
        {
            const std::string folder = TestPaths::MakeTempDir("traffic");
            file = "TrafficVariant.SSS";
            TownPack::WriteTrafficScene(folder + "/" + file, *variant);
            m_Root.AddFolder(folder, "Variant");
        }
        else
        {
            m_Root.AddFolder(TownKitFolder());
        }
        CSceneLoader loader;
        loader.Load(file.c_str(), m_Root.GetSceneManager());
    }

    Ogre::SceneManager* Manager() const { return m_Root.GetSceneManager(); }
    void AddFolder(const std::string& folder, const std::string& group) { m_Root.AddFolder(folder, group); }

    // Moves the engine clock on, as a frame does.
    void Advance(double seconds)
    {
        m_Clock.total += seconds;
        m_Clock.delta = static_cast<float>(seconds);
    }

    CGlobalTimer& Clock() { return m_Clock; }

private:
    HeadlessSceneRoot m_Root;
    CGlobalTimer m_Clock;
};

// Puts the application's camera where a camera of the kit stands, with its view.
inline void LookThrough(Ogre::Camera* camera, const Ogre::Camera* view, float nearClip, float farClip)
{
    camera->getParentSceneNode()->setPosition(view->getDerivedPosition());
    camera->getParentSceneNode()->setOrientation(view->getDerivedOrientation());
    camera->setFOVy(view->getFOVy());
    camera->setNearClipDistance(nearClip);
    camera->setFarClipDistance(farClip);
}

// A route as its segment numbers: "01 > 10 > 37".
inline std::string Describe(const Town3D::CarPath& path)
{
    std::string text;
    for (const Town3D::CarPathSegment* segment : path.m_routeSegments)
        text += (text.empty() ? "" : " > ") + segment->name.substr(segment->name.size() - 2);
    return text;
}

// A kind with every template of the pack (or the ones given), moving cars and no parking.
inline Town3D::CarKind KindOf(const std::string& name, uint64_t carCount,
                              std::initializer_list<const char*> templates = {"Sedan_01", "Pickup_01",
                                                                             "Pickup_03_02", "Bus_01", "Police_01"})
{
    Town3D::CarKind kind;
    kind.name = name;
    kind.carCount = carCount;
    for (const char* templateName : templates)
        kind.templates.Add(templateName);
    return kind;
}

// The route of a system that runs through these segments, or null.
inline std::shared_ptr<Town3D::CarPath> RouteOf(const Town3D::CarSystem& system, const std::string& description)
{
    for (const std::shared_ptr<Town3D::CarPath>& path : system.m_paths)
    {
        if (Describe(*path) == description)
            return path;
    }
    return nullptr;
}
