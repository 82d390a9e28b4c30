#pragma once

#include "Villages/Watermill/Haymarrow.h"

#include "Common/AnimationScripts/CObjectAnimation.h"
#include "Common/Effects/CauldronLiquid.h"
#include "Common/Effects/Fireflies/CFireflies.h"
#include "Common/Effects/Steam/CSteamParticleSystem.h"
#include "Common/Figures/THeadModifier.h"

#include <CRandomSelector.h>
#include <CRandomSoundGroup.h>
#include <TuningControl.h>

#include <deque>
#include <memory>
#include <vector>

class CStarrySky;

namespace OgreBASS
{
class CSound;
}

// The haunted watermill at night: the watermill among the haymeadows (its
// fish and its flock, here bats) without a skybox and without ducks, under
// stars, a moon and a sky gradient that the low water mirrors, black fog on
// the glowing halos and on the high water (which follows the scene fog every
// frame), background objects drawn with the sky and without fog, tinted fish
// under the water, bats, fireflies, a bubbling cauldron with steam, flickering
// flames, witches, imps, a cook and spiders playing the script
// "UnitAnimations.txt", skeletons looping their own animation that turn their
// heads to a near camera and speak when they do, and the wind over the graves,
// frogs, the cauldron and its torch, ravens, owls and wolves. The background
// colour is the one the tuning tree holds when the camera is made, before the
// values file. Set-up on the host's load thread, the frame hooks on its
// render thread.
//
// Split by concern: Crowmantle.cpp (set-up, look and frame order),
// CrowmantleEffects.cpp (sky, fireflies, cauldron, flames),
// CrowmantleFigures.cpp (witches, spiders, skeletons), CrowmantleSounds.cpp.
class Crowmantle : public Haymarrow
{
public:
    Crowmantle();
    ~Crowmantle() override;

    // The main camera, then every viewport's background from "BackgroundColor.R/G/B" as they stand now.
    void createCamera() override;
    bool createScene() override;
    void InitSounds() override;
    // The ravens, the owls and the wolves; the valley's own birds stay silent here.
    std::vector<CRandomSoundGroup*> getSoundGroups() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    // The bats' scene, then the people (no ducks).
    void InitUnits() override;
    // Both waters, then the high water takes the scene fog's colour and density for its next update.
    void UpdateWater() override;
    // The people, and with them the witches, the imp and the cook.
    void SetUnitsVisible(bool visible) override;

    const CStarrySky* GetStarrySky() const { return m_starrySky.get(); }
    const CFireflies& GetFireflies() const { return m_fireflies; }
    const CauldronLiquid& GetLiquid() const { return m_liquid; }
    const Wraithmoor3D::CSteamParticleSystem& GetSteam() const { return m_steam; }
    const std::deque<CObjectAnimation>& GetWitchAnimations() const { return m_witchAnimations; }
    const std::vector<THeadModifier>& GetWitchHeads() const { return m_witchHeads; }
    const std::vector<THeadModifier>& GetSkeletonHeads() const { return m_skeletonHeads; }
    const CRandomSelector<OgreBASS::CSound*>& GetSkeletonSounds() const { return m_skeletonSounds; }
    const CRandomSoundGroup& GetRavenSounds() const { return m_ravenSounds; }
    const CRandomSoundGroup& GetOwlSounds() const { return m_owlSounds; }
    const CRandomSoundGroup& GetWolfSounds() const { return m_wolfSounds; }

    // Once; a sky that stands is kept.
    void InitStarrySky();
    // Texture times the colour, doubled, on every fish ("Fish.*"): 0.5 leaves it as it is.
    void SetFishColour(float r, float g, float b);

protected:
    // "FishMaterial" made from "Diffuse" with the tint's program, the base's fish, then the tint's link.
    void InitFish() override;
    // The set-up steps, in the order InitScene runs them after the base's.
    void InitFog();
    void InitBackgrounds();
    void InitFireflies();
    void InitLiquid();
    void InitSteam();
    void InitFlames();
    void InitWitches();
    void InitSkeletonAnimations();

private:
    // A skeleton's head began to turn to the camera: the next voice speaks from it.
    void SpeakFrom(Ogre::Node* head);
    void LoadLoop(const char* name, const char* file, const char* node, const char* nearParameter);
    void LoadGroup(CRandomSoundGroup& group, const char* nodes, const std::string& prefix);
    void AddToGroup(CRandomSoundGroup& group, const std::string& name, const std::string& prefix);
    // Every window's viewport in the colour read when the camera was made.
    void ApplyBackground();

    CRandomSelector<OgreBASS::CSound*> m_skeletonSounds;
    CRandomSoundGroup m_ravenSounds;
    CRandomSoundGroup m_owlSounds;
    CRandomSoundGroup m_wolfSounds;
    std::unique_ptr<CStarrySky> m_starrySky;
    bool m_enableFireflies = true;
    CFireflies m_fireflies;
    CauldronLiquid m_liquid;
    bool m_enableSteam = true;
    Wraithmoor3D::CSteamParticleSystem m_steam;
    Ogre::TexturePtr m_steamTexture;
    // A deque: the animation script's name map holds the entries' addresses.
    std::deque<CObjectAnimation> m_witchAnimations;
    std::vector<THeadModifier> m_witchHeads;
    std::vector<THeadModifier> m_skeletonHeads;
    Ogre::ColourValue m_backgroundColour = Ogre::ColourValue::Black;
    // The scene fog's "Fog.Color.R/G/B" and "Fog.Density", which the high water reads every frame.
    const TuningControl::TValue* m_fogRed = nullptr;
    const TuningControl::TValue* m_fogGreen = nullptr;
    const TuningControl::TValue* m_fogBlue = nullptr;
    const TuningControl::TValue* m_fogDensity = nullptr;
};
