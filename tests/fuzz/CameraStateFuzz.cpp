// The globe's saved camera state ("CameraState" of the scene data): sixteen
// numbers of the orbit frame and pitch, then after ':' the extra angles.
// Any text restores some view or falls back to the plain one; the camera
// goes on updating from it.
#include "FuzzSceneEngine.h"

#include <Orbelline/Camera/OrbitalControlledCamera.h>

#include <OgreSceneManager.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Orbelline3D::COrbitalControlledCamera* const camera = [] {
        Ogre::SceneManager* scene = FuzzSceneEngine::Instance().GetSceneManager();
        Ogre::Camera* ogreCamera = scene->createCamera("CameraStateFuzz");
        auto* orbital = new Orbelline3D::COrbitalControlledCamera(ogreCamera, nullptr);
        orbital->AttachCamera(ogreCamera);
        return orbital;
    }();
    camera->RestoreState(std::string(reinterpret_cast<const char*>(data), size));
    camera->Update();
    return 0;
}
