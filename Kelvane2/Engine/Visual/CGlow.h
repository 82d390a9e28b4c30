#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Rectangle2D;
}

class CRandomBlur;

// Makes selected objects shine: they are drawn alone into a glow texture
// (objects in front of them as depth only, so that covered glow stays hidden),
// the texture is blurred and added over the finished picture by a few
// full-screen quads. Owns the glow texture, the blur, the clone of
// "BlurResult" and the quads. Subclasses decide how the glow texture is drawn.
// Scenes make one, Init it, tune it under a prefix, register objects and call
// Update once per frame. Render thread, or the load thread inside the engine's gate.
class CGlow : public CTuningControlListener
{
public:
    CGlow();
    ~CGlow() override;

    CGlow(const CGlow&) = delete;
    CGlow& operator=(const CGlow&) = delete;

    // Makes the width x height glow texture drawn by camera and its blur (blur
    // textures blurSize square, 0 for the glow texture's size). False when the
    // engine refuses the texture; the glow is then of no use.
    bool Init(Ogre::SceneManager* sceneManager, Ogre::Camera* camera, unsigned int width, unsigned int height,
              int32_t blurSize);
    // Links <prefix>.TotalBlur, .NumAdds, .ViewportExtents.*, .UseAdvancedSettings,
    // .Disp, .IterNum, .StepNum and .UseTextureSpaceOptimization.
    void AddToTuningControl(TuningControl* control, const std::string& prefix);
    // AddGlowObject for every entity below the node.
    void AddGlowObjectsRecursive(Ogre::SceneNode* node);
    // Replaces the additive quads by amount (truncated) new ones, hidden until the next update.
    void SetNumAdds(float amount);

    // Prepares the glow texture's viewport at the end of Init.
    virtual void InitViewport() = 0;
    virtual void AddGlowObject(Ogre::MovableObject* object) = 0;
    virtual void ClearGlowObjects() = 0;
    // Once per frame: brings the glow texture up to date and blurs it.
    virtual void Update() = 0;
    virtual void AddGlowRenderFunction(const std::function<void()>& function) = 0;
    // An entity drawn as depth only in front of the glow; never a glow object.
    virtual void AddOccluder(Ogre::Entity* entity) = 0;
    // An object about to be destroyed: it is no glow object and no occluder any more.
    void RemoveObject(const Ogre::MovableObject* object);
    // Margins around the glowing region, in parts of the viewport.
    virtual void SetViewportExtents(float left, float top, float right, float bottom) = 0;
    // Spends the glow texture on the region the glow objects cover.
    virtual void SetOptimizationEnabled(bool enabled) = 0;

    // The render-queue group in which the quads add the glow to the picture
    // (104 unless a scene sets it); applies to the quads made and to later ones.
    void SetRenderQueueGroup(Ogre::uint8 group);
    Ogre::uint8 GetRenderQueueGroup() const { return m_QuadRenderQueueGroup; }

    // Switches the advanced blur settings on, whatever ".UseAdvancedSettings"
    // says, until that value next changes.
    void UseAdvancedSettings() { m_Advanced = true; }
    bool IsUsingAdvancedSettings() const { return m_Advanced; }

    bool IsInitialised() const { return m_Initialised; }
    const Ogre::TexturePtr& GetTexture() const { return m_Texture; }
    CRandomBlur* GetBlur() const { return m_Blur.get(); }
    const Ogre::MaterialPtr& GetResultMaterial() const { return m_ResultMaterial; }
    size_t GetNumAdds() const { return m_Quads.size(); }
    Ogre::Rectangle2D* GetAdditiveQuad(size_t index) const { return m_Quads[index].get(); }
    int32_t GetTotalBlur() const { return m_TotalBlur; }
    const std::vector<Ogre::Entity*>& GetOccluders() const { return m_Occluders; }
    const std::vector<Ogre::MovableObject*>& GetGlowObjects() const { return m_GlowObjects; }

protected:
    // Makes the glow texture of that size, whose viewport the camera draws,
    // in place of the one so far. False, the old one kept, when the engine
    // refuses it.
    bool MakeTexture(Ogre::Camera* camera, unsigned int width, unsigned int height);
    bool IsGlowObject(const Ogre::MovableObject* object) const;
    // Gives the blur the glow's settings (a change makes it render again).
    void ApplyBlurSettings();
    // Blurs the glow texture, hands the result to the quads and shows them.
    void BlurAndShow();
    // The blurred picture of the glow texture as it is now is still on the quads:
    // the blur passed the texture through, or its result is still in place.
    bool BlurKept() const;
    void ShowQuads();
    void DestroyQuads();

    Ogre::TexturePtr m_Texture;
    Ogre::RenderTarget* m_RenderTarget = nullptr;
    // The size Init was given.
    unsigned int m_AskedWidth = 0;
    unsigned int m_AskedHeight = 0;
    std::vector<Ogre::Entity*> m_Occluders;
    std::vector<Ogre::MovableObject*> m_GlowObjects;
    Ogre::SceneManager* m_SceneManager = nullptr;
    std::vector<std::unique_ptr<Ogre::Rectangle2D>> m_Quads;
    Ogre::MaterialPtr m_ResultMaterial;
    int32_t m_TotalBlur = 0;
    bool m_Advanced = false;
    float m_Displacement = 0.0f;
    int32_t m_Iterations = 0;
    int32_t m_Samples = 0;
    bool m_Initialised = false;
    Ogre::uint8 m_QuadRenderQueueGroup = 104;
    float m_OccluderDepthBias = -1.0f;
    // The last blur handed the glow texture itself to the quads.
    bool m_BlurPassedThrough = false;
    std::unique_ptr<CRandomBlur> m_Blur;
};
