#pragma once

#include "CGlow.h"
#include "GlowOccluderBatches.h"
#include "GlowPictureInputs.h"
#include "PoseUpdater.h"

#include <OgreMatrix4.h>
#include <OgreVector.h>

// A glow that draws its glow texture itself at every Update: the scene's
// render functions, then the occluders as depth only, in one draw for each
// cut-out (GlowOccluderBatches), and the glow objects with their own first
// pass. With the texture-space optimisation the texture holds only the
// screen region around the glow objects (plus the viewport extents) and the
// quads cover just that region.
//
// While no visible glow entity reaches into the camera's view nothing is drawn
// and the quads stay hidden (the picture would be black, and adding it changes
// nothing); occluders and glow objects outside the view are left out of the
// pass, and so are occluders that cannot hide any glow object (GlowCover):
// what they do, moving or hidden, leaves the picture as it is. The texture is
// never larger than the largest window picture that the camera fills
// (ServedViewSize), nor than Init asked for, so that a frame in steady state
// allocates nothing. A frame whose picture would come out as the
// last one's (GlowPictureInputs) keeps the last one, blurred, on the quads.
class CGlowManual : public CGlow
{
public:
    // The part of the screen that fills the glow texture, in parts of the
    // viewport (y downward): left e, right f, top g, bottom h.
    struct Region
    {
        float e, f, g, h;

        // Maps the region onto the whole clip space; multiplies a projection from the left.
        Ogre::Matrix4 ProjectionRemap() const;
        // The region's corners in clip space: left, top, right, bottom.
        Ogre::Vector4 QuadCorners() const;
    };

    void InitViewport() override {}
    // An object already in the list is not added again.
    void AddGlowObject(Ogre::MovableObject* object) override
    {
        if (!IsGlowObject(object))
            m_GlowObjects.push_back(object);
    }
    void ClearGlowObjects() override { m_GlowObjects.clear(); }
    void Update() override;
    void AddGlowRenderFunction(const std::function<void()>& function) override
    {
        m_RenderFunctions.push_back(function);
    }
    void AddOccluder(Ogre::Entity* entity) override;
    void SetViewportExtents(float left, float top, float right, float bottom) override;
    // Switching it off puts the quads back over the whole screen.
    void SetOptimizationEnabled(bool enabled) override;

    // The region of the glow objects in the glow viewport, with the extents added.
    Region FindRegion() const;
    // Some visible glow entity's bounds reach into the camera's view.
    bool GlowInView(const Ogre::Camera* camera) const;
    const GlowOccluderBatches& GetOccluderBatches() const { return m_OccluderBatches; }

private:
    // The glow texture as large as Init asked, but no larger than the camera's window picture.
    void FitTexture(Ogre::Camera* camera);
    // Draws the glow entity with its own first passes.
    void DrawGlowEntity(Ogre::Entity* entity, Ogre::Viewport* viewport, const Ogre::Affine3& view,
                        const Ogre::Matrix4& projection);
    // Visible and reaching into the view.
    static bool Drawn(Ogre::Entity* entity, const Ogre::Matrix4& viewProjection);
    // Picks this frame's glow entities (visible and in the view) and the
    // visible occluders that may hide some of them, in the order they came,
    // and tells the blur where the glow entities can show.
    void PickDrawn(const Ogre::Matrix4& viewProjection);
    // Writes down what this frame's picture is made of; true when it differs from the last frame's.
    bool PictureChanged(const Ogre::Affine3& view, const Ogre::Matrix4& projection);

    std::vector<std::function<void()>> m_RenderFunctions;
    // This frame's draws; the room stays from frame to frame.
    std::vector<Ogre::Entity*> m_DrawnOccluders;
    std::vector<Ogre::Entity*> m_DrawnGlowEntities;
    GlowOccluderBatches m_OccluderBatches;
    PoseUpdater m_Poses;
    GlowPictureInputs m_Inputs;
    bool m_Optimization = false;
    float m_ExtentLeft = 0.0f;
    float m_ExtentTop = 0.0f;
    float m_ExtentRight = 0.0f;
    float m_ExtentBottom = 0.0f;
};
