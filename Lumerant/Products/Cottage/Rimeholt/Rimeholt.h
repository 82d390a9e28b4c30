#pragma once

#include "Cottage/Scene/CottageBase.h"
#include "Cottage/Snowfall/CSnowfallParticleSystem.h"

#include "Common/States/SnowStates.h"

#include <LocalClock.h>

#include <OgreColourValue.h>

#include <memory>
#include <vector>

class BirdFlock;
class Ice;

// The snowbound cottage where snowfall and clear sky take turns: the cottage
// family's scene (cameras, glass, flames, people with their projected
// shadows, water) with two sky layers, the frozen pond showing a blurred
// reflection, chimney smoke, the cottage snowfall, a flock of birds and
// shadow volumes that darken the people. The snow amount of the weather
// states ("Snow", "NoSnow") drives the upper sky layer, the light maps, the
// water, the ice, the lamp glass, the snowfall rate, the projected shadows,
// the fog and the ambient light; two music tracks, one per state, cross-fade
// in the middle of each change of weather. Set-up on the load thread, frames
// on the render thread.
class Rimeholt : public Cottage::CottageBase
{
public:
    Rimeholt();
    ~Rimeholt() override;

    void enableMusic(bool on) override;
    void setMusicVolume(float volume) override;
    void InitSounds() override;
    void updateSoundGroups() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    void PreUpdateScene(const Ogre::FrameEvent& event) override;

    // The weather's setter: s is 1 while it snows, 0 while it is clear.
    void SetSnowAmount(float s);

    // The cross-fade's phases.
    enum FadePhase
    {
        FadeOut = 0,
        Switch = 1,
        FadeIn = 2,
        Idle = 3,
        Settle = 4,
    };

    const SnowStates& GetStates() const { return m_states; }
    const Ice* GetIce() const { return m_ice.get(); }
    Cottage3D::CSnowfallParticleSystem& GetSnowfall() { return m_snowfall; }
    Ogre::Entity* GetSkyLayer(int layer) const { return layer == 1 ? m_skyLayer1 : m_skyLayer2; }
    const std::vector<Ogre::MaterialPtr>& GetMultiLightmapMaterials() const { return m_multiLightmapMaterials; }
    OgreBASS::CSound* GetTrack(int index) const { return index == 0 ? m_music1 : m_music2; }
    int GetCurrentTrack() const { return m_currentTrack; }
    int GetFadePhase() const { return m_fadePhase; }
    float GetMusicClock() const { return m_musicClock.elapsed; }
    BirdFlock* GetFlock() const { return m_flock.get(); }
    CShadowVolumes* GetShadowVolumes() const { return m_shadowVolumes.get(); }

    bool m_snowfallEnabled = true;

private:
    void InitShadowVolumesControl();
    void InitSkyLayers();
    void InitIce();
    void InitSnowfall();
    void InitStates();
    void InitMultiLightmapMaterials();
    void InitFogParameters();
    void InitBoids();
    void UpdateBoids();
    void UpdateFogAndAmbient();
    void PutRoadsInFront();

    Ogre::Entity* m_skyLayer1 = nullptr;
    Ogre::Entity* m_skyLayer2 = nullptr;
    std::unique_ptr<Ice> m_ice;
    float m_iceSpecularLevelSnow = 1.0f;
    float m_iceSpecularLevelNoSnow = 1.0f;
    float m_iceSpecularPower = 1.0f;
    Cottage3D::CSnowfallParticleSystem m_snowfall;
    std::unique_ptr<BirdFlock> m_flock;
    SnowStates m_states;
    std::vector<Ogre::MaterialPtr> m_multiLightmapMaterials;
    // The water's own level, with snow and without: the blend keeps it.
    float m_waterSpecularLevelSnow = 0.0f;
    float m_waterSpecularLevelNoSnow = 0.0f;
    Ogre::ColourValue m_fogColourNoSnow = Ogre::ColourValue::White;
    Ogre::ColourValue m_fogColourSnow = Ogre::ColourValue::White;
    float m_fogDensityNoSnow = 0.0f;
    float m_fogDensitySnow = 0.0f;
    float m_waterFogDensityNoSnow = 0.0f;
    float m_waterFogDensitySnow = 0.0f;
    OgreBASS::CSound* m_music1 = nullptr;
    OgreBASS::CSound* m_music2 = nullptr;
    // Idle until a change of weather begins.
    int m_fadePhase = Idle;
    LocalClock m_musicClock;
    int m_currentTrack = 0;
};
