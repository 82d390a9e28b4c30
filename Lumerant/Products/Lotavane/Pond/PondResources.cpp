#include "Lotavane/Pond/PondResources.h"

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <regex>

namespace Lotavane3D
{
namespace
{
// Textures that the caustic projector makes for itself and keeps across ponds.
bool IsProjectorTexture(const std::string& name)
{
    return name.compare(0, 14, "bright_texture") == 0 || name.compare(0, 15, "caustic_texture") == 0;
}

// Unloads and forgets the named resource of any group; a name already gone changes nothing.
void UnloadAndRemove(Ogre::ResourceManager& manager, const std::string& name)
{
    const Ogre::ResourcePtr resource = manager.getResourceByName(name, Ogre::RGN_AUTODETECT);
    if (!resource)
        return;
    resource->unload();
    manager.remove(resource);
}
}

void CollectEntities(Ogre::SceneNode* node, std::vector<Ogre::Entity*>& entities)
{
    for (Ogre::MovableObject* object : node->getAttachedObjects())
        if (object->getMovableType() == "Entity")
            entities.push_back(static_cast<Ogre::Entity*>(object));
    for (Ogre::Node* child : node->getChildren())
        CollectEntities(static_cast<Ogre::SceneNode*>(child), entities);
}

void CollectNodes(Ogre::SceneNode* node, std::vector<Ogre::SceneNode*>& nodes)
{
    nodes.push_back(node);
    for (Ogre::Node* child : node->getChildren())
        CollectNodes(static_cast<Ogre::SceneNode*>(child), nodes);
}

void SetVertexConstant4(const std::string& material, const std::string& constant, float a, float b, float c)
{
    Ogre::MaterialPtr found = Ogre::MaterialManager::getSingleton().getByName(material);
    if (!found || found->getNumTechniques() == 0 || found->getTechnique(0)->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = found->getTechnique(0)->getPass(0);
    if (!pass->hasVertexProgram())
        return;
    Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
    if (parameters && parameters->_findNamedConstantDefinition(constant))
        parameters->setNamedConstant(constant, Ogre::Vector4(1.0f, a, b, c));
}

void SetTextureUnitTexture(Ogre::MaterialPtr material, const std::string& unit, const std::string& texture)
{
    Ogre::Technique* technique = material ? material->getBestTechnique(0) : nullptr;
    if (technique && technique->getNumPasses() > 0)
        if (Ogre::TextureUnitState* state = technique->getPass(0)->getTextureUnitState(unit))
            state->setTextureName(texture);
    material.reset();
}

void UnloadMaterialTextures(const Ogre::MaterialPtr& material)
{
    // Without a render system there is no texture manager and no texture to unload.
    Ogre::TextureManager* textures = Ogre::TextureManager::getSingletonPtr();
    if (!textures)
        return;
    for (Ogre::Technique* technique : material->getTechniques())
        for (Ogre::Pass* pass : technique->getPasses())
            for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                for (unsigned frame = 0; frame < unit->getNumFrames(); ++frame)
                {
                    const std::string& name = unit->getFrameTextureName(frame);
                    if (IsProjectorTexture(name))
                        continue;
                    UnloadAndRemove(*textures, name);
                }
}

void UnloadMaterial(const Ogre::MaterialPtr& material)
{
    if (!material)
        return;
    UnloadMaterialTextures(material);
    UnloadAndRemove(Ogre::MaterialManager::getSingleton(), material->getName());
}

void DestroyNodeContent(Ogre::SceneNode* node)
{
    Ogre::SceneManager* manager = node->getCreator();
    const Ogre::SceneNode::ObjectMap objects = node->getAttachedObjects();
    for (Ogre::MovableObject* object : objects)
    {
        Ogre::MeshPtr mesh;
        if (object->getMovableType() == "Entity")
        {
            auto* entity = static_cast<Ogre::Entity*>(object);
            for (unsigned i = 0; i < entity->getNumSubEntities(); ++i)
                UnloadMaterial(entity->getSubEntity(i)->getMaterial());
            mesh = entity->getMesh();
        }
        node->detachObject(object);
        manager->destroyMovableObject(object);
        // The mesh goes once no entity of it is left to draw it.
        if (mesh)
        {
            const std::string name = mesh->getName();
            mesh.reset();
            UnloadAndRemove(Ogre::MeshManager::getSingleton(), name);
        }
    }
    manager->destroySceneNode(node);
}

void HideBoundingBoxes(Ogre::SceneManager* scene)
{
    static const std::regex kBox("Bbox.*");
    auto entities = scene->getMovableObjectIterator("Entity");
    while (entities.hasMoreElements())
    {
        Ogre::MovableObject* entity = entities.getNext();
        if (std::regex_match(entity->getName(), kBox))
            entity->setVisible(false);
    }
}
}
