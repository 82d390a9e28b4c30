#pragma once

#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>
#include <OgreVector.h>

#include <array>
#include <string>

// One textured lens-flare quad in viewport pixels (x right, y down), drawn in
// the overlay render queue with its own clone of "Billboard". Owns its mesh
// "BillBoard<n>" and entity "BillBoard<n+1>" on the root node. Render thread.
class LensFlareSprite
{
public:
    explicit LensFlareSprite(Ogre::SceneManager* sceneManager);
    ~LensFlareSprite();

    LensFlareSprite(const LensFlareSprite&) = delete;
    LensFlareSprite& operator=(const LensFlareSprite&) = delete;

    // Puts a new clone of "Billboard" with the texture (none for an empty name) on the sprite.
    void SetTexture(const std::string& textureName);
    // The material's fragment constant "opacity", else "alpha"; nothing when it has neither.
    void SetAlpha(float alpha);
    // Writes the quad: side size x scale, turned by angle, centred on (x, y).
    void UpdateVertices();

    Ogre::Entity* GetEntity() const { return m_Entity; }
    // The corners last written, in the vertex order.
    const std::array<Ogre::Vector3, 4>& GetCorners() const { return m_Corners; }

    // Radians about the view axis.
    float angle = 0.0f;
    // Side in pixels for a viewport 1600 pixels high.
    float size = 256.0f;
    // Viewport height / 1600, set before each drawing.
    float scale = 1.0f;
    float x = 0.0f;
    float y = 0.0f;

private:
    Ogre::SceneManager* m_SceneManager;
    Ogre::Entity* m_Entity = nullptr;
    Ogre::MeshPtr m_Mesh;
    Ogre::HardwareVertexBufferSharedPtr m_VertexBuffer;
    Ogre::HardwareIndexBufferSharedPtr m_IndexBuffer;
    std::array<Ogre::Vector3, 4> m_Corners;
};
