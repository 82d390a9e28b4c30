// Prepared water files ("water%d.dat"): a file that does not fit the pond's
// grid is refused with a log line; one that fits sets the heights and the
// vertices, and the surface steps on from them.
#include "FuzzSceneEngine.h"

#include <Lotavane/Water/CWaterHeightField.h>

#include <CGlobalTimer.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>

#include <cstddef>
#include <cstdint>

namespace
{
// A grid of 6 x 5 nodes (three visible rows, a margin of one all round)
// under a camera looking down at the water.
struct WaterScene
{
    WaterScene()
        : folder("water")
    {
        Ogre::SceneManager* scene = FuzzSceneEngine::Instance().GetSceneManager();
        folder.Write("water1.dat", std::string());
        folder.AddAsResourceLocation("Water");
        Ogre::Camera* camera = scene->createCamera("WaterCamera");
        camera->setAspectRatio(4.0f / 3.0f);
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 0, 100));
        node->setOrientation(Ogre::Quaternion(Ogre::Vector3::UNIT_Y, Ogre::Vector3::NEGATIVE_UNIT_X, Ogre::Vector3::UNIT_Z));
        node->attachObject(camera);
        water.waterPlane = Ogre::Plane(Ogre::Vector3::UNIT_Z, 0.0f);
        water.viscosity = 0.02f;
        water.SetGridSize(3, 1, 1, 1, 1);
        water.AddCamera(camera);
        water.SelectCamera(camera);
    }

    FuzzFolder folder;
    Ogre::Timer timer;
    CGlobalTimer clock{&timer};
    Lotavane3D::CWaterHeightField water;
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static WaterScene* const scene = new WaterScene();
    scene->folder.Write("water1.dat", data, size);
    if (scene->water.LoadFile("water1.dat"))
    {
        scene->clock.SetTime(scene->clock.total + 0.2);
        scene->water.Step();
        scene->water.UploadVertices();
    }
    return 0;
}
