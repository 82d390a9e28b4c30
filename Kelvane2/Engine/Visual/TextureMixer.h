#pragma once

#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Ogre
{
class Rectangle2D;
}

// A full-screen background quad whose material ("TextureMixer<n>", shared by
// every mixer of that number) mixes two scrolling, turning, scaled textures
// by a blend factor. Owns the quad, which hangs on the root node. All
// settings are public: the scene writes them, sets m_Dirty and calls Apply
// (then clears m_Dirty) once per frame on the render thread.
class TextureMixer
{
public:
    // One of the two textures: offsets in texture units, speeds per second, angles in radians.
    struct Layer
    {
        std::string texture;
        float scrollU = 0.0f;
        float scrollV = 0.0f;
        float scrollSpeedU = 0.0f;
        float scrollSpeedV = 0.0f;
        float rotationSpeed = 0.0f;
        float rotation = 0.0f;
        float scale = 1.0f;
    };

    TextureMixer(Ogre::SceneManager* sceneManager, uint32_t visibilityFlags, const std::string& firstTexture,
                 const std::string& secondTexture, float firstScale, float secondScale);
    ~TextureMixer();
    TextureMixer(const TextureMixer&) = delete;
    TextureMixer& operator=(const TextureMixer&) = delete;

    // Writes the settings into the material and puts it on the quad. A
    // missing material throws the engine's not-found error; one whose first
    // pass has fewer than two texture units, std::out_of_range.
    void Apply();

    Ogre::Rectangle2D* GetQuad() const { return m_Quad.get(); }

    Layer m_Layers[2];
    // 0..255: how much of the second texture shows over the first.
    uint8_t m_BlendFactor = 128;
    bool m_Dirty = true;
    uint32_t m_MaterialNumber = 0;

private:
    std::unique_ptr<Ogre::Rectangle2D> m_Quad;
    Ogre::MaterialPtr m_Material;
};
