#pragma once

#include "CGlow.h"

#include <OgreRenderTargetListener.h>

#include <cstdint>

// A glow whose texture the engine draws with the frame: the glow viewport sees
// only objects carrying the glow's own visibility bit (taken from the
// process-wide pool for the glow's lifetime) and draws them with their
// techniques of the material scheme "Glow"; occluders get a depth-only
// technique "GlowOccluder" of that scheme. Render functions, viewport extents
// and the texture-space optimisation are not supported (logged). The glow
// texture is cleared to black before each drawing, so the blur keeps to the
// screen rectangle of the objects the viewport drew (GlowCover, their world
// bounds as the drawing gathered them): beyond its reach the blurred picture
// is black all the same.
class CGlowOgre : public CGlow, private Ogre::RenderTargetListener
{
public:
    CGlowOgre();
    ~CGlowOgre() override;

    void InitViewport() override;
    // Adds the glow's bit to the object and draws it one render queue group later.
    void AddGlowObject(Ogre::MovableObject* object) override;
    void ClearGlowObjects() override;
    void Update() override;
    void AddGlowRenderFunction(const std::function<void()>& function) override;
    void AddOccluder(Ogre::Entity* entity) override;
    void SetViewportExtents(float left, float top, float right, float bottom) override;
    void SetOptimizationEnabled(bool enabled) override;

    // Gives the glow's own bit back and uses mask instead.
    void SetVisibilityMask(uint32_t mask);
    uint32_t GetVisibilityMask() const { return m_VisibilityMask; }

private:
    void AddOccluderTechnique(Ogre::Entity* entity) const;
    // Hands the blur the part of the picture just drawn that may be other than black.
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;

    uint32_t m_VisibilityMask;
    bool m_OwnsBit = true;
};
