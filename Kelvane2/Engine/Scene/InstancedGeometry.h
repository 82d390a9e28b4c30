#pragma once

#include <OgreMaterial.h>
#include <OgreMatrix4.h>
#include <OgreMesh.h>
#include <OgreQuaternion.h>
#include <OgreSimpleRenderable.h>
#include <OgreVector.h>

#include <memory>
#include <vector>

// Many copies of one small mesh drawn as a single batch: the copies' vertices
// and indices are joined into one buffer pair, every vertex carries the number
// of its copy in an extra float texture coordinate, and the material's vertex
// program picks the copy's world matrix from the engine's world-matrix array
// by that number (see the "Instanced" material). Each copy keeps its own
// position, scale and orientation; the owner changes them and marks the copy
// dirty.
class InstancedGeometry
{
public:
    // One copy. Its owner writes the transform and then sets dirty.
    class InstancedObject
    {
    public:
        explicit InstancedObject(Ogre::Entity* entity);

        Ogre::MeshPtr mesh;
        Ogre::MaterialPtr material;
        Ogre::Vector3 position = Ogre::Vector3::ZERO;
        Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
        Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
        bool dirty = false;
    };

    // The batch: one render operation over all copies with one world matrix per copy.
    class InstancedRenderable : public Ogre::SimpleRenderable
    {
    public:
        explicit InstancedRenderable(InstancedGeometry* geometry);
        ~InstancedRenderable() override;

        // Joins the geometry of all copies into new buffers.
        void BuildGeometry();

        void getWorldTransforms(Ogre::Matrix4* xform) const override;
        unsigned short getNumWorldTransforms() const override;
        Ogre::Real getSquaredViewDepth(const Ogre::Camera*) const override { return 0.0f; }
        Ogre::Real getBoundingRadius() const override { return 0.0f; }

    private:
        void FreeGeometry();

        InstancedGeometry* m_Geometry;
    };

    // The engine hands a renderable at most this many world matrices, and the
    // "Instanced" material's array holds as many.
    static const size_t kMaxInstances = 256;
    // The batch's indices are 16-bit.
    static const size_t kMaxVertices = 65536;

    explicit InstancedGeometry(Ogre::SceneManager* sceneManager);
    // Takes the batch out of the scene and deletes it; the scene manager must still exist.
    ~InstancedGeometry();

    InstancedGeometry(const InstancedGeometry&) = delete;
    InstancedGeometry& operator=(const InstancedGeometry&) = delete;

    // Appends a copy of the entity. The entity must have one sub-entity, and
    // after the first copy the same material object and vertex layout; its
    // geometry must be in source 0 of its first sub-mesh, with 16-bit indices.
    // A refused entity raises the engine exception and adds nothing.
    std::shared_ptr<InstancedObject> addEntity(Ogre::Entity* entity);
    // Builds (or rebuilds) the batch from all copies and puts it into the
    // scene under the root node; nothing without copies.
    void build();

    const std::vector<std::shared_ptr<InstancedObject>>& getInstances() const { return m_Instances; }
    InstancedRenderable* getRenderable() const { return m_Renderable; }

private:
    void DestroyRenderable();

    std::vector<std::shared_ptr<InstancedObject>> m_Instances;
    std::vector<Ogre::Matrix4> m_WorldMatrices;
    Ogre::SceneManager* m_SceneManager;
    InstancedRenderable* m_Renderable = nullptr;
};
