// Mip-map bias files ("mipmaps.txt"): whatever the lines hold, the groups are
// linked or the line is logged and skipped, and the links set their materials.
#include "FuzzSceneEngine.h"

#include <Common/Materials/MipMapBiases.h>

#include <CTuningControlListener.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>

#include <cstddef>
#include <cstdint>

namespace
{
// A scene of a few entities, and a folder among the resources holding the file.
struct MipMapScene
{
    MipMapScene()
        : folder("mipmaps")
    {
        FuzzSceneEngine& engine = FuzzSceneEngine::Instance();
        folder.Write("mipmaps.txt", std::string());
        folder.AddAsResourceLocation("MipMaps");
        // Headless, the engine has no prefabricated shapes: one plane serves every entity.
        Ogre::MeshManager::getSingleton().createPlane("MipMapPlane", Ogre::RGN_DEFAULT,
                                                      Ogre::Plane(Ogre::Vector3::UNIT_Z, 0), 2, 2);
        for (const char* name : {"Rock01", "Rocks", "BigRock", "A][B"})
        {
            Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(
                std::string("Fuzz_") + name, Ogre::RGN_DEFAULT);
            material->getTechnique(0)->getPass(0)->createTextureUnitState();
            engine.GetSceneManager()->createEntity(name, "MipMapPlane")->setMaterial(material);
        }
    }

    FuzzFolder folder;
    TuningControl tuning;
    CTuningControlListener links{&tuning};
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MipMapScene* const scene = new MipMapScene();
    scene->folder.Write("mipmaps.txt", data, size);
    InitMipMapBiases(FuzzSceneEngine::Instance().GetSceneManager(), scene->links);
    scene->tuning.SetParameter("MipMapBiases.Rocks", -1.0f);
    scene->links.ClearParameterLinks();
    return 0;
}
