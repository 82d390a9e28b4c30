#pragma once

#include <OgreSimpleRenderable.h>

#include <string>

namespace Orbelline3D
{
// A screen-space wide line strip (or a plain line list) that is never
// culled. Its owner makes the buffers (LineVertex in stream 0, the texture
// coordinates along the line in stream 1, 16-bit indices, triangle strip),
// hands them over with setRenderOperation (the renderable deletes them),
// and refills them with a LineDrawer. The width is the material's vertex
// program constant "line_width", in pixels.
class CLineRenderable : public Ogre::SimpleRenderable
{
public:
    // The name is the prefix and the engine's next unique-name number.
    explicit CLineRenderable(const std::string& namePrefix);
    ~CLineRenderable() override;

    Ogre::Real getBoundingRadius() const override { return 0.0f; }
    Ogre::Real getSquaredViewDepth(const Ogre::Camera*) const override { return 0.0f; }
    void _updateRenderQueue(Ogre::RenderQueue* queue) override;

    // Takes the named material (which must exist), keeping the shader
    // constants already set on this one, the width among them.
    virtual void ChangeMaterial(const std::string& materialName);

    // Writes m_fLineWidth * m_fWidthScale into "line_width" when the
    // material's vertex program has it. Call after changing either.
    void ApplyLineWidth();

    // The line's own width, in pixels.
    float m_fLineWidth = 1.0f;
    // The owner's zoom factor on the width.
    float m_fWidthScale = 1.0f;
};
}
