#pragma once

#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreMaterial.h>
#include <OgreMesh.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <string>

namespace FennmarchNS
{
// A square that always faces the camera, turned about the view axis by its
// angle: its own four-vertex mesh ("BillBoard<n>", numbered across the
// process) rewritten every frame, drawn additively without fog or depth
// writes with a clone of "DiffuseAlpha" ("Billboard<n>", the engine's name
// counter). Made on the load thread, updated on the render thread.
class BillBoard
{
public:
    BillBoard(const Ogre::Vector3& position, Ogre::SceneManager* sceneManager);
    ~BillBoard();
    BillBoard(const BillBoard&) = delete;
    BillBoard& operator=(const BillBoard&) = delete;

    void CreateMesh();
    // An empty name or a texture no resource group has leaves the unit empty.
    void SetTexture(const std::string& fileName);
    // Faces the camera; nothing without a camera or before CreateMesh.
    void Update(Ogre::Camera* camera);
    // The program's "alpha" where it has one, else the texture's alpha times a.
    void SetAlpha(float a);

    float angle = 0.0f;
    float size = 0.0f;
    float scale = 1.0f;

    Ogre::Entity* GetEntity() const { return m_Entity; }
    const Ogre::MeshPtr& GetMesh() const { return m_Mesh; }
    const Ogre::MaterialPtr& GetMaterial() const { return m_Material; }
    // The corners as last written, for a reader of the mesh.
    const Ogre::Vector3* Corners() const { return m_Corners; }

private:
    // The corners and their texture coordinates into the vertex buffer.
    void WriteCorners();

    Ogre::Vector3 m_Position;
    Ogre::SceneManager* m_SceneManager;
    Ogre::Entity* m_Entity = nullptr;
    Ogre::MeshPtr m_Mesh;
    Ogre::HardwareVertexBufferSharedPtr m_VertexBuffer;
    Ogre::HardwareIndexBufferSharedPtr m_IndexBuffer;
    Ogre::MaterialPtr m_Material;
    Ogre::Vector3 m_Corners[4];
};
}
