#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Orbelline3D
{
class CConstellation;

// A constellation's artwork: a textured quad laid over the figure on the
// sky sphere, drawn additively, brightening while the viewer looks towards
// the constellation and darkening otherwise. Its place, turn, scale and
// mirroring are tuned under "StarrySky.Images.Constellations.<key>.".
class CConstellationImage : public CTuningControlListener
{
public:
    // One set for every image, written by the sky's tuning.
    struct Settings
    {
        float minBrightness = 0.0f;
        float maxBrightness = 1.0f;
        // Radians: a figure star this close to the view direction is in view.
        float viewAngle = 0.0f;
        float brightnessAngleA = 0.0f;
        float brightnessAngleB = 0.0f;
        float fadeDuration = 1.0f;
        // Packed vertex colour, red in the low byte.
        uint32_t colour = 0;
    };
    static Settings& SharedSettings();

    CConstellationImage() = default;
    ~CConstellationImage() override;

    // Builds the quad (node "ConImg<n>" under parent) from the artwork
    // entity's first sub-mesh and texture, centred at centre, size the
    // artwork's unit on the sky.
    void Init(Ogre::SceneNode* parent, CConstellation* constellation, TuningControl* tuning, Ogre::Entity* artwork,
              const Ogre::Vector3& centre, float size);
    // Once a frame: the view direction to the shader, the brightness on
    // towards its target.
    void Update(const Ogre::Vector3& viewDirection, bool visible);
    void SetBrightnessParams();
    // Rewrites the quad from the tuned offsets; nothing before Init.
    void UpdateGeometry();

    Ogre::Entity* GetEntity() const { return m_Entity; }
    Ogre::SceneNode* GetNode() const { return m_Node; }
    float GetBrightness() const { return m_Brightness; }
    bool IsReflected() const { return m_Reflect; }

private:
    struct ArtworkVertex
    {
        float x, y, u, v;
    };

    void CreateMesh(const CConstellation& constellation, const std::string& artworkMaterial);
    void CopyArtwork(TuningControl* tuning, Ogre::Entity* artwork, const Ogre::Vector3& centre, float size);
    void AddToTuning(TuningControl* tuning);
    void UpdateBrightness();
    template <typename T>
    void SetVertexConstant(const std::string& name, const T& value);

    bool m_Ready = false;
    float m_LatitudeOffset = 0.0f;
    float m_LongitudeOffset = 0.0f;
    float m_Rotation = 0.0f;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    float m_Size = 1.0f;
    Ogre::Vector3 m_Centre = Ogre::Vector3::ZERO;
    bool m_Reflect = false;
    std::vector<ArtworkVertex> m_ArtworkVertices;
    std::vector<uint16_t> m_ArtworkIndices;
    CConstellation* m_Constellation = nullptr;
    Ogre::Entity* m_Entity = nullptr;
    Ogre::SceneNode* m_Node = nullptr;
    Ogre::SceneManager* m_SceneManager = nullptr;
    std::string m_MeshName;
    float m_FadeSpeed = 1.0f;
    float m_Brightness = 0.0f;
    float m_Visible = 1.0f;
};
}
