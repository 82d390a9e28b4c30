#pragma once

#include "TrafficScene.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <HeadlessSceneRoot.h>
#include <ObjectManager.h>
#include <TuningControl.h>

#include <OgreMaterialManager.h>
#include <OgreRoot.h>
#include <OgreTechnique.h>
#include <OgreSceneManager.h>

#include <optional>

// The town systems' square of the test kit loaded without rendering, with
// the scene objects on an engine clock that the tests step and a tuning tree.
class SystemsScene
{
public:
    SystemsScene()
        : m_Clock(Ogre::Root::getSingleton().getTimer())
    {
        m_Root.AddFolder(TownKitFolder());
        m_Root.AddFolder(TownKitFolder() + "/Textures");
        ObjectManager::CreateInstance();
        ObjectManager::getSingleton().SetSceneManager(Manager());
        ObjectManager::getSingleton().SetClock([] { return std::optional<double>(CGlobalTimer::getSingleton().total); });
        // Without a render system the loader has no templates to make the
        // materials from: the ones the systems look at are made here.
        for (const char* material : {"Town/atlas_A", "Town/atlas_B", "Town/halo_traffic", "Town/halo_car"})
            Ogre::MaterialManager::getSingleton().create(material, Ogre::RGN_DEFAULT)->createTechnique()->createPass();
        CSceneLoader loader;
        loader.Load("SystemsTest.SSS", Manager());
        Manager()->getRootSceneNode()->_update(true, false);
    }
    ~SystemsScene() { ObjectManager::DestroyInstance(); }
    SystemsScene(const SystemsScene&) = delete;
    SystemsScene& operator=(const SystemsScene&) = delete;

    Ogre::SceneManager* Manager() const { return m_Root.GetSceneManager(); }
    TuningControl& Tuning() { return m_Tuning; }

    // A frame: the clock moves on, then the objects' animations and the graph.
    void Frame(double seconds = 1.0 / 30.0)
    {
        m_Clock.total += seconds;
        m_Clock.delta = static_cast<float>(seconds);
        ObjectManager::getSingleton().UpdateObjects();
        Manager()->getRootSceneNode()->_update(true, false);
    }

private:
    HeadlessSceneRoot m_Root;
    CGlobalTimer m_Clock;
    TuningControl m_Tuning;
};
