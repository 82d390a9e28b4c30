#pragma once

#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreMaterial.h>
#include <OgreMesh.h>

#include <cstdint>
#include <functional>
#include <string>

namespace Town3D
{
// Many small pieces drawn as one: a manual mesh named after a prefix and the
// next value of the process-wide name counter, with one sub-mesh of its own
// vertex data and 32-bit indices in static buffers that the owner fills once,
// and one entity on the root node whose infinite bounds keep it from being
// culled. The material's vertex program places the pieces. Built and
// destroyed on the load thread (or with the scene).
class StaticBatchMesh
{
public:
    // The declaration is filled for vertex source 0. A null material leaves
    // the engine's default one.
    StaticBatchMesh(Ogre::SceneManager* sceneManager, const std::string& prefix,
                    const std::function<void(Ogre::VertexDeclaration&)>& declare, size_t vertexCount,
                    size_t indexCount, const Ogre::MaterialPtr& material, uint8_t renderQueueGroup);
    // Takes the entity from its node and destroys it, then the mesh.
    ~StaticBatchMesh();
    StaticBatchMesh(const StaticBatchMesh&) = delete;
    StaticBatchMesh& operator=(const StaticBatchMesh&) = delete;

    // The whole vertex buffer, of vertexCount vertices of the declared size.
    void WriteVertices(const void* vertices);
    // The whole index buffer.
    void WriteIndices(const uint32_t* indices);

    const Ogre::MeshPtr& GetMesh() const { return m_Mesh; }
    Ogre::Entity* GetEntity() const { return m_Entity; }
    const Ogre::HardwareVertexBufferSharedPtr& GetVertexBuffer() const { return m_VertexBuffer; }
    const Ogre::HardwareIndexBufferSharedPtr& GetIndexBuffer() const { return m_IndexBuffer; }

private:
    Ogre::SceneManager* m_SceneManager;
    Ogre::MeshPtr m_Mesh;
    Ogre::Entity* m_Entity = nullptr;
    Ogre::HardwareVertexBufferSharedPtr m_VertexBuffer;
    Ogre::HardwareIndexBufferSharedPtr m_IndexBuffer;
};
}
