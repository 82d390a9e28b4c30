// The packed records of the engine's data files: every reader is given the
// same bytes; each returns what it used or raises the engine's exception.
#include <BlobReaders.h>
#include <HeadlessSceneRoot.h>

#include <OgreException.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreVertexIndexData.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace
{
// False when the reader raised the engine's exception.
bool Read(const std::function<void()>& reader)
{
    try
    {
        reader();
        return true;
    }
    catch (const Ogre::Exception&)
    {
        return false;
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static HeadlessSceneRoot* const root = new HeadlessSceneRoot();
    (void)root;
    Read([&] {
        std::string text;
        ReadPaddedString(text, data, size);
    });
    Read([&] {
        std::map<std::string, std::string> map;
        ReadStringMap(map, data, size);
    });
    Read([&] {
        Ogre::VertexData vertexData;
        ReadVertexData(&vertexData, data, size);
    });
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual("Blob", "General");
    // A refused record leaves the mesh as it was.
    if (!Read([&] { ReadSubMeshBlocks(mesh, data, size); }) && mesh->getNumSubMeshes() != 0)
        __builtin_trap();
    while (mesh->getNumSubMeshes() > 0)
        mesh->destroySubMesh(0);
    Ogre::MeshManager::getSingleton().remove(mesh);
    return 0;
}
