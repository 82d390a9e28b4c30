#pragma once

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgreMatrix4.h>
#include <OgreTexture.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TheFobrique3D
{
// The light the rippling water throws on the watch: a projection camera
// above the water draws the water alone (its "CausticSource" technique,
// visibility bit of its own) into a texture, where the light's focusing
// picks a level of a mip-mapped grey ramp (the bright texture); every
// material seen through the water gets a "Caustic" technique whose second
// pass projects that texture from the camera and multiplies it in. Its
// tuning values sit under a prefix ("Caustic"). Set up on the load thread,
// updated on the render thread.
class TheFobriqueCaustic : public CTuningControlListener
{
public:
    TheFobriqueCaustic();
    ~TheFobriqueCaustic() override;

    // Enabled afterwards unless the texture cannot be made (no camera, a size of 0).
    void Init(Ogre::Camera* projectionCamera, TuningControl* tuning, const std::string& prefix);
    void AddSource(const Ogre::MaterialPtr& material);
    // Once per material: a second call adds nothing.
    void AddReceiver(const Ogre::MaterialPtr& material);
    void Update();
    // Render thread, each frame after Update and before the render textures
    // that read the caustic (the refraction target): draws the caustic texture.
    void Render();

    // The grey ramp: level i of 0..8 is the byte of (start + i * step) * 255
    // (wrapping above 255). False when there is no texture.
    bool CreateBrightTexture(float start, float step);

    bool IsEnabled() const { return m_Enabled; }
    uint32_t GetVisibilityBit() const { return m_VisibilityBit; }
    const Ogre::TexturePtr& GetTexture() const { return m_CausticTexture; }
    const Ogre::TexturePtr& GetBrightTexture() const { return m_BrightTexture; }
    // Where a world point meets the caustic texture (u, v from its top left), as of the last Update.
    const Ogre::Matrix4& GetTextureMatrix() const { return m_TextureMatrix; }

    Ogre::Vector3 waterPosition = Ogre::Vector3::ZERO;

private:
    void SetSourceParams(const Ogre::MaterialPtr& material);
    // The projection the water is drawn with into the texture.
    Ogre::Matrix4 SourceProjection() const;

    Ogre::TexturePtr m_CausticTexture;
    Ogre::TexturePtr m_BrightTexture;
    uint32_t m_VisibilityBit;
    bool m_Enabled = false;
    Ogre::Camera* m_Camera = nullptr;
    Ogre::MaterialPtr m_CausticMaterial;
    std::vector<Ogre::MaterialPtr> m_Sources;
    std::vector<Ogre::MaterialPtr> m_Receivers;
    Ogre::Matrix4 m_WorldMatrix = Ogre::Matrix4::IDENTITY;
    Ogre::Matrix4 m_ProjectionMatrix = Ogre::Matrix4::IDENTITY;
    Ogre::Matrix4 m_TextureMatrix = Ogre::Matrix4::IDENTITY;
    // The render system keeps the texture's rows bottom up (GL).
    bool m_TextureFlipped = false;
    Ogre::Vector4 m_RefractionParams = Ogre::Vector4::ZERO;
    Ogre::Vector3 m_NormalScale = Ogre::Vector3::UNIT_SCALE;
    float m_MipMapBias = 0.0f;
    float m_ProjectionWidth = 0.0f;
    float m_ProjectionHeight = 0.0f;
};
}
