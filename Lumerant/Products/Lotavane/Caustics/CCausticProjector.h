#pragma once

#include "Lotavane/Caustics/CLandingCells.h"

#include <OgreColourValue.h>
#include <OgreMaterial.h>
#include <OgreMatrix4.h>
#include <OgreTexture.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ogre
{
class Camera;
class Entity;
class SceneManager;
class Viewport;
}

namespace Lotavane3D
{
// Light focused by the waving surface, thrown onto the pond floor and the
// koi. Every frame the water's mesh is drawn from the light's side with the
// "Caustic" material into a small texture; every receiver material (one with
// a "Caustic" unit) projects that texture from above through
// "matCausticProjection" and fades it with distance. The light is drawn only
// while some window's camera sees one of the places it watches (where the
// light falls), and only when the water's surface or the light's settings
// have changed since its last drawing; otherwise the texture keeps its last
// picture. Switched off, the receivers show the plain "grey.png". Render
// thread only.
class CCausticProjector
{
public:
    CCausticProjector();
    ~CCausticProjector();
    CCausticProjector(const CCausticProjector&) = delete;
    CCausticProjector& operator=(const CCausticProjector&) = delete;

    // The caustic texture, its camera and viewport, the brightness texture and
    // the "Caustic" material's binding; false (logged) when a texture cannot be made.
    bool Init(int width, int height, float brightStart, float brightStep, Ogre::SceneManager* sceneManager);
    // A 256 x 256 texture with every mipmap level one brightness step from the last.
    bool CreateBrightTexture(float brightStart, float brightStep);
    void AddEntity(Ogre::Entity* entity);
    // The light is drawn only while a window's camera sees the place of one of
    // the watched entities (any place, while none is watched). The entity must
    // outlive the projector or its Release.
    void WatchPlace(const Ogre::Entity* entity);
    // Makes the material a receiver: one with a single texture unit becomes a
    // copy of "BottomCaustic" under its own name first.
    void AddMaterial(const std::string& name);
    // Places the light's camera toward the target and draws the water seen from
    // it into the caustic texture, unless no watched place is seen or the
    // picture would come out as the last one drawn. waterSurface changes
    // whenever the water's vertices do. Given the height field whose entity
    // the water is, only the cells whose light lands in the texture are drawn.
    void Render(const Ogre::Vector3& target, Ogre::Entity* water, uint64_t waterSurface,
                const CWaterHeightField* field = nullptr);
    // The cameras the receivers are drawn by and the heights between which
    // the receivers lie: the light is then drawn only where they can look it
    // up (the receivers spread the texture over twice the light's window).
    // No cameras: the whole texture.
    void SetReaders(const std::vector<const Ogre::Camera*>& cameras, float lowest, float highest);
    void SetMipmapBias(float bias);
    void UpdateProjection();
    void ApplyAttenuation();
    void ApplyAttenuationTo(const Ogre::MaterialPtr& material);
    void SetBaseColour(float r, float g, float b, float a);
    void ApplyBaseColourTo(const Ogre::MaterialPtr& material);
    void SetEnabled(bool on);
    // Lets go of the textures, the receivers and the visibility bit.
    void Release();

    bool IsInitialised() const { return m_initialised; }
    uint32_t CausticFlag() const { return m_causticFlag; }
    const Ogre::TexturePtr& CausticTexture() const { return m_causticTexture; }
    const Ogre::TexturePtr& BrightTexture() const { return m_brightTexture; }
    const std::vector<Ogre::MaterialPtr>& Receivers() const { return m_receivers; }
    Ogre::Camera* Camera() const { return m_camera; }
    // The projection every receiver gets, from the camera's last placing.
    Ogre::Matrix4 Projection() const;

    // The light's way down, which the scene sets before the first render.
    Ogre::Vector3 lightDirection = Ogre::Vector3(0.25f, -0.25f, -1.0f).normalisedCopy();
    float refraction = 0.0f;
    float bottomHeight = 0.0f;
    float normalScale = 0.0f;
    float projectionWidth = 0.0f;
    float projectionHeight = 0.0f;
    float attenuationStart = 0.0f;
    float attenuationEnd = 5000.0f;

private:
    // What the last picture of the light was drawn from.
    struct TDrawing
    {
        Ogre::Vector3 target = Ogre::Vector3::ZERO;
        const Ogre::Entity* water = nullptr;
        uint64_t waterSurface = 0;
        Ogre::Affine3 waterPlace = Ogre::Affine3::IDENTITY;
        const Ogre::Pass* pass = nullptr;
        Ogre::Vector3 lightDirection = Ogre::Vector3::ZERO;
        float refraction = 0.0f, bottomHeight = 0.0f, normalScale = 0.0f, projectionWidth = 0.0f,
              projectionHeight = 0.0f, mipmapBias = 0.0f;
        Ogre::ColourValue baseColour = Ogre::ColourValue::Black;
        Ogre::Vector4 window = Ogre::Vector4::ZERO;

        bool operator==(const TDrawing& other) const;
    };

    Ogre::Viewport* CausticViewport() const;
    bool SomeWatchedPlaceIsSeen() const;
    // The part of the texture the readers can look up, in the light's clip
    // space, widened by two texels; the whole texture without readers or
    // when a reader's view does not cross both heights.
    Ogre::FloatRect ReadWindow() const;
    // The indices of the field's cells that land in the window; null: the whole mesh.
    Ogre::IndexData* LandingCells(const CWaterHeightField* field, const Ogre::Entity* water, Ogre::Viewport* viewport,
                                  const Ogre::FloatRect& window);

    Ogre::TexturePtr m_causticTexture;
    Ogre::TexturePtr m_brightTexture;
    uint32_t m_causticFlag = 0;
    bool m_initialised = false;
    Ogre::Camera* m_camera = nullptr;
    Ogre::SceneManager* m_sceneManager = nullptr;
    Ogre::MaterialPtr m_causticMaterial;
    Ogre::Affine3 m_view = Ogre::Affine3::IDENTITY;
    Ogre::Matrix4 m_projection = Ogre::Matrix4::IDENTITY;
    std::vector<Ogre::MaterialPtr> m_receivers;
    std::vector<const Ogre::Entity*> m_watchedPlaces;
    Ogre::ColourValue m_baseColour = Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1.0f);
    float m_mipmapBias = 0.0f;
    CLandingCells m_landingCells;
    std::vector<const Ogre::Camera*> m_readers;
    float m_lowestReader = 0.0f, m_highestReader = 0.0f;
    TDrawing m_drawing;
    // The texture holds the picture of m_drawing.
    bool m_drawn = false;
};
}
