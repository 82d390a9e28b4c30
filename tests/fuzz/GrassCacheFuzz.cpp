// Grass caches ("grass%s.bin", read from the working folder on later runs):
// whatever the bytes, reading gives every area of the file or raises
// Ogre::Exception and keeps none; a cell names only vertices it holds; and
// the grass, once gone, leaves no entity or mesh behind.
#include "FuzzSceneEngine.h"

#include <Orbelline/Grass/OrbellineGrass.h>
#include <Orbelline/Grass/OrbellineGrassArea.h>

#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
// The material every area clones, with the two units it fills.
void EnsureGrassMaterial()
{
    auto& materials = Ogre::MaterialManager::getSingleton();
    if (materials.resourceExists("OrbellineGrass", Ogre::RGN_DEFAULT))
        return;
    Ogre::Pass* pass = materials.create("OrbellineGrass", Ogre::RGN_DEFAULT)->getTechnique(0)->getPass(0);
    pass->createTextureUnitState()->setName("Diffuse");
    pass->createTextureUnitState()->setName("Lightmap");
}

size_t MeshCount()
{
    size_t count = 0;
    for (auto meshes = Ogre::MeshManager::getSingleton().getResourceIterator(); meshes.hasMoreElements(); meshes.moveNext())
        ++count;
    return count;
}

void CheckCells(const Orbelline3D::COrbellineGrassArea& area)
{
    for (Ogre::Entity* cell : area.GetCells())
    {
        if (!cell)
            continue;
        const Ogre::SubMesh* subMesh = cell->getMesh()->getSubMesh(0);
        const size_t vertexCount = subMesh->vertexData->vertexCount;
        std::vector<uint32_t> indices(subMesh->indexData->indexCount);
        subMesh->indexData->indexBuffer->readData(0, indices.size() * 4, indices.data());
        if (vertexCount == 0)
            std::abort();
        for (const uint32_t index : indices)
            if (index >= vertexCount)
                std::abort();
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSceneEngine& engine = FuzzSceneEngine::Instance();
    Ogre::SceneManager* scene = engine.GetSceneManager();
    EnsureGrassMaterial();
    const size_t meshes = MeshCount();
    {
        TuningControl tuning;
        Orbelline3D::COrbellineGrass grass(&tuning, scene);
        try
        {
            grass.LoadInstances(data, size, "grass.bin", Ogre::RGN_DEFAULT);
        }
        catch (const Ogre::Exception&)
        {
            if (!grass.m_Areas.empty())
                std::abort();
        }
        for (const Orbelline3D::COrbellineGrassArea* area : grass.m_Areas)
            CheckCells(*area);
    }
    if (!scene->getMovableObjects("Entity").empty() || MeshCount() != meshes)
        std::abort();
    engine.Clear();
    return 0;
}
