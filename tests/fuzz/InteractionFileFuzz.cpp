// Camera-interaction files (downloaded content): whatever a file holds, the
// controller loads what it can, logs the rest, and its objects run through
// camera changes and frames without a fault.
#include "FuzzFolder.h"
#include "FuzzSceneEngine.h"

#include <Common/CameraInteraction/CameraInteractionController.h>

#include <ObjectManager.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The nodes and cameras that the seeds name, and a folder among the resources holding the file.
struct InteractionScene
{
    InteractionScene()
        : folder("interactions")
    {
        Ogre::SceneManager* manager = FuzzSceneEngine::Instance().GetSceneManager();
        folder.Write("actions.json", std::string());
        folder.AddAsResourceLocation("Interactions");
        float x = 0.0f;
        for (const char* name : {"A", "B", "Statue01", "Path01", "Path02"})
            manager->getRootSceneNode()->createChildSceneNode(name, Ogre::Vector3(x += 3.0f, 1.0f, 0.0f));
        for (const char* name : {"Camera_01", "Camera_02"})
        {
            cameras.push_back(manager->createCamera(name));
            manager->getRootSceneNode()
                ->createChildSceneNode(Ogre::Vector3(x, -2.0f, 1.0f))
                ->attachObject(cameras.back());
            x = -x;
        }
        ObjectManager::CreateInstance();
        ObjectManager::getSingleton().SetSceneManager(manager);
        tuning.SetParameter("Fuzz.NumCamerasToSkip", 0.0f);
        tuning.SetParameter("Fuzz.SkipProbabilityChecks", 1.0f);
    }

    FuzzFolder folder;
    TuningControl tuning;
    std::vector<Ogre::Camera*> cameras;
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static InteractionScene* const scene = new InteractionScene();
    scene->folder.Write("actions.json", data, size);
    CameraInteractionController controller;
    controller.LoadFile("actions.json", FuzzSceneEngine::Instance().GetSceneManager());
    controller.AddToTuning(&scene->tuning, "Fuzz");
    for (int frame = 0; frame < 6; ++frame)
    {
        controller.SetCamera(scene->cameras[frame / 3]);
        controller.Update();
    }
    return 0;
}
