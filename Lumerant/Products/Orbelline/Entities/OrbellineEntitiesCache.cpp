// OrbellineEntitiesManager: filling the manager from a geometry cache.
#include "Orbelline/Entities/GeometryCache.h"
#include "Orbelline/Entities/OrbellineEntitiesManager.h"

#include <BlobReaders.h>
#include <CSceneLoader.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <TFile.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

namespace Orbelline3D
{
namespace
{
// What a cache has made so far, taken away again should a later block fail.
struct CacheBuild
{
    std::vector<Ogre::Entity*> entities;
    std::vector<std::string> meshes;
    std::vector<std::string> clones;

    void Undo(Ogre::SceneManager* sceneManager)
    {
        for (Ogre::Entity* entity : entities)
        {
            if (entity->getParentSceneNode())
                entity->getParentSceneNode()->detachObject(entity);
            sceneManager->destroyEntity(entity);
        }
        for (const std::string& mesh : meshes)
            Ogre::MeshManager::getSingleton().remove(mesh, Ogre::RGN_DEFAULT);
        for (const std::string& clone : clones)
            Ogre::MaterialManager::getSingleton().remove(clone, Ogre::RGN_DEFAULT);
    }
};

bool HasPass(const Ogre::MaterialPtr& material)
{
    return material && material->getNumTechniques() > 0 && material->getTechnique(0)->getNumPasses() > 0;
}
}

bool OrbellineEntitiesManager::LoadGeometryCache(const std::string& fileName, const std::string& material,
                                                 CSceneLoader& loader)
{
    // The file is released on return; what is made keeps copies.
    const TFile file(fileName, true);
    if (!file.data)
        return false;
    return LoadGeometryCache(file.data, file.size, fileName, material, loader);
}

bool OrbellineEntitiesManager::LoadGeometryCache(const uint8_t* data, size_t size, const std::string& source,
                                                 const std::string& material, CSceneLoader& loader)
{
    GeometryCache cache;
    std::string error;
    if (!ReadGeometryCache(data, size, m_LevelCount, source, cache, error))
    {
        LogEngineMessage(
            FormatString("%s: Geometry cache %s refused: %s", __PRETTY_FUNCTION__, source.c_str(), error.c_str()));
        return false;
    }
    if (!HasPass(Ogre::MaterialManager::getSingleton().getByName(material)))
    {
        LogEngineMessage(FormatString("%s: Geometry cache %s refused: material \"%s\" has no pass.",
                                      __PRETTY_FUNCTION__, source.c_str(), material.c_str()));
        return false;
    }
    for (const GeometryCacheMesh& mesh : cache.meshes)
    {
        if (Ogre::MeshManager::getSingleton().resourceExists(mesh.name) || m_SceneManager->hasEntity(mesh.name))
        {
            LogEngineMessage(FormatString("%s: Geometry cache %s refused: \"%s\" exists already.", __PRETTY_FUNCTION__,
                                          source.c_str(), mesh.name.c_str()));
            return false;
        }
    }

    CacheBuild build;
    try
    {
        for (const GeometryCacheMesh& mesh : cache.meshes)
        {
            Ogre::MeshPtr made = Ogre::MeshManager::getSingleton().createManual(mesh.name, Ogre::RGN_DEFAULT);
            build.meshes.push_back(mesh.name);
            ReadSubMeshBlocks(made, mesh.subMeshBlocks, mesh.subMeshBytes);

            const std::string clone = MakeUniqueName(material);
            CloneMaterialDefaultGroup(material, clone);
            build.clones.push_back(clone);
            Ogre::Pass* pass = Ogre::MaterialManager::getSingleton().getByName(clone)->getTechnique(0)->getPass(0);
            pass->setAlphaRejectSettings(static_cast<Ogre::CompareFunction>(mesh.alphaRejectFunction),
                                         static_cast<unsigned char>(mesh.alphaRejectValue), false);
            for (unsigned short i = 0; i < pass->getNumTextureUnitStates(); ++i)
            {
                Ogre::TextureUnitState* unit = pass->getTextureUnitState(i);
                const auto texture = mesh.textures.find(unit->getName());
                std::string resolved;
                if (texture != mesh.textures.end() && loader.LoadTexture(texture->second, resolved))
                    unit->setTextureName(resolved);
            }
            made->getSubMesh(0)->setMaterialName(clone);
            made->load();
            Ogre::Entity* entity = m_SceneManager->createEntity(mesh.name, mesh.name);
            build.entities.push_back(entity);
            m_SceneManager->getRootSceneNode()->attachObject(entity);
        }
    }
    catch (const Ogre::Exception& exception)
    {
        build.Undo(m_SceneManager);
        LogEngineMessage(FormatString("%s: Geometry cache %s refused: %s", __PRETTY_FUNCTION__, source.c_str(),
                                      exception.getDescription().c_str()));
        return false;
    }
    TakeCache(cache, build.entities);
    return true;
}

void OrbellineEntitiesManager::TakeCache(GeometryCache& cache, const std::vector<Ogre::Entity*>& entities)
{
    DestroyMergedEntities();
    m_GroupLevel = !cache.shared;
    for (uint64_t level = 0; level < m_LevelCount; ++level)
        for (uint64_t group = 0; group < cache.groupCount; ++group)
            m_Levels[level].push_back(entities[cache.MeshIndex(level, group)]);
    m_SceneManager->getRootSceneNode()->_updateBounds();
    m_Instances = std::move(cache.instances);
    GatherGroupBoxes();
    for (uint64_t group = 0; group < cache.groupCount; ++group)
        m_Positions.push_back(std::move(cache.meshes[group].positions));
    if (!entities.empty())
    {
        if (m_VertexDeclaration)
            Ogre::HardwareBufferManager::getSingleton().destroyVertexDeclaration(m_VertexDeclaration);
        m_VertexDeclaration = entities[0]->getMesh()->getSubMesh(0)->vertexData->vertexDeclaration->clone();
    }
    m_LevelsActive = m_LevelCount > 1;
}
}
