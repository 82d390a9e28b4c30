#pragma once

#include <OgreHardwareVertexBuffer.h>
#include <OgreMesh.h>

#include <string>
#include <vector>

// The one mesh of a particle system: a fixed number of quads (four vertices
// each) in one dynamic vertex buffer that the system rewrites every frame
// with discard, and a static index buffer of two triangles per quad q (4q,
// 4q+1, 4q+2, 4q+2, 4q+3, 4q), written once; infinite bounds, so it is never
// culled, and an entity of the mesh's name on the root node. Render thread.
class ParticleQuadGeometry
{
public:
    // One element of a vertex in buffer 0.
    struct Element
    {
        size_t offset;
        Ogre::VertexElementType type;
        Ogre::VertexElementSemantic semantic;
        unsigned short index;
    };

    ParticleQuadGeometry() = default;
    ~ParticleQuadGeometry() { Destroy(); }
    ParticleQuadGeometry(const ParticleQuadGeometry&) = delete;
    ParticleQuadGeometry& operator=(const ParticleQuadGeometry&) = delete;

    // Makes the mesh and entity named name in "General" (the geometry made
    // before is destroyed first), drawn with the material in the render
    // queue group; 32-bit indices when wide or when the vertices would not
    // fit 16-bit ones. Nothing is drawn until SetDrawnQuads.
    void Create(Ogre::SceneManager* sceneManager, const std::string& name, size_t quads, size_t vertexSize,
                const std::vector<Element>& elements, const std::string& materialName, Ogre::uint8 renderQueue,
                bool wide);
    // Detaches and destroys the entity and removes the mesh; nothing when there is none.
    void Destroy();
    // Rewrites the index buffer; false when there is none or it cannot be locked.
    bool FillIndexBuffer();
    // Draws the first quads of the vertex buffer.
    void SetDrawnQuads(size_t quads);

    bool Exists() const { return m_Entity != nullptr; }
    const Ogre::MeshPtr& GetMesh() const { return m_Mesh; }
    Ogre::Entity* GetEntity() const { return m_Entity; }
    // Empty without a mesh.
    Ogre::HardwareVertexBufferSharedPtr GetVertexBuffer() const;

private:
    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::MeshPtr m_Mesh;
    Ogre::Entity* m_Entity = nullptr;
};
