#pragma once

#include "Villages/Base/VillageBase.h"
#include "Villages/Ghastleigh/CSimpleRavenAnimation.h"

#include <string>

// The haunted village at night on "ghastleigh.SSS": the village order with
// flames that flicker ("bb_Flame.*", each its own copy of its flipbook from a
// random frame, additive by alpha), ropes hanging from the root that sway by
// noise ("RopeRotation.Frequency", "RopeRotation.Strength"), a raven on its
// perch ("Raven01") playing clips of its animation with pauses
// ("RavenAnimation.WaitFrom", "WaitTo"), units lit by their nearest lamps,
// the glow offered, and the sounds of GhastleighSounds.cpp: dogs barking,
// birds calling from the bats, the crow croaking with the raven's first clip.
// Plain textured materials take the colour of their material (the night's
// shade) and the backdrops, bats and raven the ambient light. Set-up on the
// load thread; the raven plays on the render thread.
//
// Split by concern: Ghastleigh.cpp (set-up, flames, ropes, raven, lights,
// frame), GhastleighSounds.cpp (dogs, birds, crow).
class Ghastleigh : public VillageBase
{
public:
    Ghastleigh();

    bool createScene() override;
    void InitSounds() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;

    // Read by tests: what the constructor sets on the village.
    bool IsGlowAllowed() const { return m_glowAllowed; }
    bool LinksLightSettings() const { return m_LinkLightSettings; }
    const std::string& GetUnitSkinMaterial() const { return m_unitSkinMaterial; }
    CSimpleRavenAnimation& GetRavenAnimation() { return m_ravenAnimation; }
    CRandomSoundGroup& GetDogs() { return m_soundGroups[0]; }
    CRandomSoundGroup& GetBirds() { return m_soundGroups[1]; }

protected:
    void InitFlames();
    void InitRopeRotations();
    void InitRaven();
    void InitLights();
    void InitDogs();
    void InitBirds();
    void InitCrow();
    // A once-playing 3D sample named prefix + the next running number, ranged
    // by prefix's "MinDist"/"MaxDist" values; null when its file is missing.
    OgreBASS::CSound* LoadRangedSample(const std::string& prefix, const std::string& file,
                                       const std::string& range);

    CSimpleRavenAnimation m_ravenAnimation;
};
