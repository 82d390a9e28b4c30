// Geometry caches (the trees' "TreesCrowns%s%s.bin" and its kin, which come
// with downloaded content): whatever the bytes, the tree manager either
// takes the whole file, every index it may draw naming a vertex of its
// merged entity and fitting its buffer, or refuses it and makes nothing;
// its frames and reduced levels then read only what the file holds, and
// the manager, once gone, leaves no entity or mesh behind.
#include "FuzzSceneEngine.h"

#include <Orbelline/Entities/TreesEntityManager.h>

#include <CSceneLoader.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
const char* const kMaterial = "GeometryCacheCrown";

void EnsureMaterial()
{
    auto& materials = Ogre::MaterialManager::getSingleton();
    if (!materials.resourceExists(kMaterial, Ogre::RGN_DEFAULT))
        materials.create(kMaterial, Ogre::RGN_DEFAULT)->getTechnique(0)->getPass(0)->createTextureUnitState()->setName(
            "Diffuse");
}

size_t MeshCount()
{
    size_t count = 0;
    for (auto meshes = Ogre::MeshManager::getSingleton().getResourceIterator(); meshes.hasMoreElements(); meshes.moveNext())
        ++count;
    return count;
}

// Every list fits the vertices and the index buffer of the entity it is drawn from.
void CheckLists(const Orbelline3D::TreesEntityManager& trees)
{
    const auto& levels = trees.GetLevels();
    const auto& groups = trees.GetInstances();
    for (uint64_t level = 0; level < levels.size(); ++level)
    {
        if (levels[level].size() != groups.size())
            std::abort();
        for (size_t group = 0; group < groups.size(); ++group)
        {
            const Ogre::SubMesh* subMesh = levels[level][group]->getMesh()->getSubMesh(0);
            size_t total = 0;
            for (const Orbelline3D::EntityInstance& instance : groups[group])
            {
                total += instance.indexLists.at(level).size();
                for (const uint16_t index : instance.indexLists[level])
                    if (index >= subMesh->vertexData->vertexCount)
                        std::abort();
            }
            if (trees.IsGroupLevel() && total > subMesh->indexData->indexBuffer->getNumIndexes())
                std::abort();
        }
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSceneEngine& engine = FuzzSceneEngine::Instance();
    Ogre::SceneManager* scene = engine.GetSceneManager();
    EnsureMaterial();
    const size_t meshes = MeshCount();
    {
        TuningControl tuning;
        Orbelline3D::TreesEntityManager trees(scene, &tuning, "Trees");
        CSceneLoader loader;
        if (trees.LoadGeometryCache(data, size, "TreesCrowns.bin", kMaterial, loader))
        {
            CheckLists(trees);
            Ogre::Camera* camera = scene->createCamera("GeometryCacheCamera");
            Ogre::SceneNode* eye = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, -20000, 0));
            eye->attachObject(camera);
            eye->lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_WORLD);
            trees.Update(camera, 0.5f);
            tuning.SetParameter("Trees.LOD.1.RadiusFactor", 0.5f);
            tuning.SetParameter("Trees.LOD.2.ReduceByCenters", 1.0f);
            CheckLists(trees);
            trees.Update(camera, 0.0f);
            scene->destroyCamera(camera);
            scene->destroySceneNode(eye);
        }
        else if (!scene->getMovableObjects("Entity").empty() || MeshCount() != meshes)
            std::abort();
    }
    if (!scene->getMovableObjects("Entity").empty() || MeshCount() != meshes)
        std::abort();
    engine.Clear();
    return 0;
}
