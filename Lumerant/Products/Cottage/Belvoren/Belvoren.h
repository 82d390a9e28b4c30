#pragma once

#include "Cottage/Scene/CottageBase.h"
#include "Cottage/Snowfall/CSnowfallParticleSystem.h"

#include "Common/Effects/ParticleLights/ParticleLights.h"
#include "Common/Sky/FallingStar.h"

#include <memory>

class Ice;

// The snowy night cottage: the cottage family's scene (cameras, glass,
// flames, people with their shadows, water, stars, the barking dog) with
// falling snow that keeps out of a box around the cottage ("Dummy_NoSnow_Min01",
// "..._Max01"), glittering snow ("SnowSparkles" materials), the frozen pond
// showing a blurred reflection, chimney smoke waved by noise, lamp sprites
// and glowing lamp ropes, toys and people lit by their nearest lights, and
// now and then a falling star. Set-up on the load thread, frames on the
// render thread.
class Belvoren : public Cottage::CottageBase, public ParticleLights
{
public:
    Belvoren();
    ~Belvoren() override;

    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    void PreUpdateScene(const Ogre::FrameEvent& event) override;
    void InitUnits() override;
    void InitParticleLights(Ogre::SceneManager* sceneManager, TuningControl* tuning) override;

    const Ice* GetIce() const { return m_ice.get(); }
    float GetIceSpecularLevel() const { return m_iceSpecularLevel; }
    float GetIceSpecularPower() const { return m_iceSpecularPower; }
    Cottage3D::CSnowfallParticleSystem& GetSnowfall() { return m_snowfall; }
    const FallingStar& GetFallingStar() const { return m_fallingStar; }

    bool m_snowfallEnabled = true;

private:
    void InitIce();
    void InitSnowfall();
    void LinkNoSnowBox();
    void InitSnowSparkles();
    void PutInFrontOrder();

    std::unique_ptr<Ice> m_ice;
    float m_iceSpecularLevel = 1.0f;
    float m_iceSpecularPower = 10.0f;
    Cottage3D::CSnowfallParticleSystem m_snowfall;
    FallingStar m_fallingStar;
};
