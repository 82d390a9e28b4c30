#pragma once

// A scene without renderer for the entity managers: small objects placed on
// the globe's sphere, a camera that looks at them, the engine log, and
// counts of what the scene holds.
#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <TestMesh.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMovableObject.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EntitiesFixture : public ::testing::Test
{
protected:
    static constexpr float kRadius = 18531.69f;

    EntitiesFixture()
    {
        m_Camera = Scene()->createCamera("EntitiesCamera");
        m_Camera->setNearClipDistance(1.0f);
        m_Camera->setFarClipDistance(1e6f);
        m_Camera->setAspectRatio(1.0f);
        m_CameraNode = Scene()->getRootSceneNode()->createChildSceneNode("EntitiesCameraNode");
        m_CameraNode->attachObject(m_Camera);
        for (const char* material : {"Animal", "Coral", "Tower"})
            Ogre::MaterialManager::getSingleton().create(material, "General");
        LookFrom(3000.0f);
    }

    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }

    // The point of the globe's surface below (x, -kRadius, z).
    static Ogre::Vector3 OnGlobe(float x, float z = 0.0f)
    {
        return Ogre::Vector3(x, -kRadius, z).normalisedCopy() * kRadius;
    }

    // The camera height above the globe's surface at -y, looking at the centre.
    void LookFrom(float height)
    {
        m_CameraNode->setPosition(0.0f, -kRadius - height, 0.0f);
        m_CameraNode->lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_WORLD);
        m_CameraNode->_update(true, false);
    }

    // An entity of its own mesh (name + "Mesh") on a node at a place.
    Ogre::Entity* Place(const std::string& name, const TexturedPart& part, const Ogre::Vector3& at,
                        const Ogre::Quaternion& orientation = Ogre::Quaternion::IDENTITY, float scale = 1.0f)
    {
        MakeTexturedMesh(name + "Mesh", {part});
        Ogre::Entity* entity = Scene()->createEntity(name, name + "Mesh");
        Ogre::SceneNode* node = Scene()->getRootSceneNode()->createChildSceneNode(name, at, orientation);
        node->setScale(Ogre::Vector3(scale));
        node->attachObject(entity);
        return entity;
    }

    // A two-unit box of a material.
    Ogre::Entity* PlaceBox(const std::string& name, const Ogre::Vector3& at, const std::string& material = "Animal")
    {
        return Place(name, Box(Ogre::Vector3(-1.0f), Ogre::Vector3(1.0f), material), at);
    }

    size_t EntityCount() const { return Scene()->getMovableObjects("Entity").size(); }

    static size_t ResourceCount(Ogre::ResourceManager& manager)
    {
        size_t count = 0;
        for (auto resources = manager.getResourceIterator(); resources.hasMoreElements(); resources.moveNext())
            ++count;
        return count;
    }

    // The priority an object hands the render queue.
    struct PriorityOf : Ogre::MovableObject
    {
        static Ogre::ushort Get(const Ogre::MovableObject& object)
        {
            return object.*(&PriorityOf::mRenderQueuePriority);
        }
    };

    // The indices a merged entity draws now.
    static std::vector<uint16_t> DrawnIndices(Ogre::Entity* entity)
    {
        const Ogre::IndexData* data = entity->getMesh()->getSubMesh(0)->indexData;
        std::vector<uint16_t> indices(data->indexCount);
        if (!indices.empty())
            data->indexBuffer->readData(0, indices.size() * 2, indices.data());
        return indices;
    }

    HeadlessSceneRoot m_Root;
    LogCapture m_Log;
    TuningControl m_Tuning;
    Ogre::Camera* m_Camera = nullptr;
    Ogre::SceneNode* m_CameraNode = nullptr;
};
