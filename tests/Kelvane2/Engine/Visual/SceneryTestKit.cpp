#include "SceneryTestKit.h"

#include <RandomGenerators.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <cstring>

SeededRandom::SeededRandom(uint32_t seed)
{
    SharedRandom().seed(seed);
}

SeededRandom::~SeededRandom()
{
    SharedRandom().seed(5489u);
}

Ogre::Entity* PlaceEntity(Ogre::SceneManager* sceneManager, const std::string& name, const Ogre::MeshPtr& mesh,
                          const Ogre::Vector3& position)
{
    Ogre::Entity* entity = sceneManager->createEntity(name, mesh);
    sceneManager->getRootSceneNode()->createChildSceneNode(name, position)->attachObject(entity);
    return entity;
}

Ogre::TexturePtr MakeSolidTexture(const std::string& name, const Ogre::ColourValue& colour)
{
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        name, "General", Ogre::TEX_TYPE_2D, 4, 4, 0, Ogre::PF_BYTE_RGBA);
    std::vector<uint32_t> pixels(16);
    for (uint32_t& pixel : pixels)
        Ogre::PixelUtil::packColour(colour, Ogre::PF_BYTE_RGBA, &pixel);
    texture->getBuffer()->blitFromMemory(Ogre::PixelBox(4, 4, 1, Ogre::PF_BYTE_RGBA, pixels.data()));
    return texture;
}

Ogre::MaterialPtr MakePlainMaterial(const std::string& name, const std::vector<std::string>& units)
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, "General");
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    for (const std::string& unit : units)
        pass->createTextureUnitState()->setName(unit);
    return material;
}

std::vector<Ogre::Vector3> ReadPositions(const Ogre::SubMesh* subMesh)
{
    const Ogre::HardwareVertexBufferSharedPtr& buffer = subMesh->vertexData->vertexBufferBinding->getBuffer(0);
    std::vector<Ogre::Vector3> positions(subMesh->vertexData->vertexCount);
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    const auto* vertex = static_cast<const unsigned char*>(lock.pData);
    for (Ogre::Vector3& position : positions)
    {
        std::memcpy(position.ptr(), vertex, sizeof(float) * 3);
        vertex += buffer->getVertexSize();
    }
    return positions;
}
