#pragma once

#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>
#include <OgreRenderTargetListener.h>

#include <memory>
#include <string>

namespace Ogre
{
class Rectangle2D;
}

// One full-screen pass of a material from a source texture into an output
// texture of its own: the building block of the bloom and Gaussian passes.
// Owns a clone of the material, the quad and the output texture. The pass runs
// only when the owner updates the output's render target (automatic updating
// is off). Render thread, or the load thread inside the engine's gate.
class TextureTransform : public Ogre::RenderTargetListener
{
public:
    // The output's viewport uses the scene manager's first camera (by name),
    // which must exist when Create runs.
    explicit TextureTransform(Ogre::SceneManager* sceneManager);
    ~TextureTransform() override;

    TextureTransform(const TextureTransform&) = delete;
    TextureTransform& operator=(const TextureTransform&) = delete;

    // Clones the material and makes the width x height output texture (8-bit
    // RGB). A material that cannot be cloned leaves the transform without quad:
    // updating the output then only clears it.
    void Create(const std::string& materialName, unsigned int width, unsigned int height);

    // Takes a clone of the named material (nothing for an empty name or a
    // missing material) and gives it the current source.
    virtual void SetMaterial(const std::string& name);

    // The texture of the material's first unit; an empty one is ignored.
    void SetSource(const Ogre::TexturePtr& texture);

    const Ogre::TexturePtr& GetSource() const { return m_Source; }
    // Empty when the engine refused the texture or the scene manager had no camera.
    const Ogre::TexturePtr& GetOutput() const { return m_Output; }
    const Ogre::MaterialPtr& GetMaterial() const { return m_Material; }

    // Draws the quad once the output's viewport has been cleared.
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;

private:
    void RemoveMaterial();

    Ogre::SceneManager* m_SceneManager;
    Ogre::TexturePtr m_Source;
    Ogre::TexturePtr m_Output;
    Ogre::MaterialPtr m_Material;
    std::unique_ptr<Ogre::Rectangle2D> m_Quad;
};
