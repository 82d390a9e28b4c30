#pragma once

#include "Walks/Shared/ValleySounds.h"

#include <Common/Boids/BirdFlock.h>
#include <Common/Butterflies/ButterflyGroups.h>
#include <Common/Effects/WaterParticles/WaterParticleSystems.h>
#include <Common/Effects/Waterfall.h>
#include <Common/Effects/WatermillWater.h>
#include <Common/LMBaseApplication.h>
#include <Common/Materials/EnvSpecGroups.h>
#include <Common/Modifiers/BoatRocking.h>
#include <Common/Modifiers/NoiseObjects.h>
#include <Common/Modifiers/RotorSet.h>

#include <DebugLines.h>
#include <LensFlaresSystem.h>

#include <memory>
#include <string>
#include <vector>

// The river valley on a summer morning: a waterfall with foam feeding a
// river that mirrors the valley, water splashing at the foot of the fall, a
// rocking boat, turning rotors and a swaying fan, lamps and glass with
// mirrored highlights, the sun with its flare, a flock of birds, butterflies,
// and the river, the waterfall, woodpeckers and a cuckoo heard from their
// places. It owns its parts and sets them up in InitScene on the host's load
// thread; the frame hooks and camera changes run on its render thread under
// the frame mutex.
class Elowmere : public LMBaseApplication
{
public:
    Elowmere();
    ~Elowmere() override;

    void InitSounds() override;
    std::vector<CRandomSoundGroup*> getSoundGroups() override { return m_Sounds.Groups(); }
    bool LoadScene() override;
    bool InitScene() override;
    // The first window of a frame: water, splashes, birds, rotors, butterflies, the flare.
    void UpdateScene(const Ogre::FrameEvent& event) override;
    // Every further window: the waterfall and the water for its camera.
    void PreUpdateScene(const Ogre::FrameEvent& event) override;
    // A new camera also becomes the water's.
    bool SetCurrentCamera(Ogre::Camera* camera) override;
    // After queue 49 the sun's flare is tested and drawn.
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override;

    const Waterfall& GetWaterfall() const { return m_Waterfall; }
    const WatermillWater& GetWater() const { return m_Water; }
    const WaterParticleSystems& GetWaterParticles() const { return m_WaterParticles; }
    const LensFlaresSystem* GetLensFlares() const { return m_LensFlares.get(); }
    const BoatRocking& GetBoat() const { return m_Boat; }
    const BirdFlock* GetFlock() const { return m_Flock.get(); }
    const EnvSpecGroups& GetEnvSpecGroups() const { return m_EnvSpecGroups; }
    const RotorSet& GetRotors() const { return m_Rotors; }
    const NoiseObjects& GetNoiseObjects() const { return m_NoiseObjects; }
    const ButterflyGroups& GetButterflies() const { return m_Butterflies; }
    const Walks::ValleySounds& GetSounds() const { return m_Sounds; }

    // The materials that keep their blending by alpha when every other one is made opaque.
    static const std::vector<std::string> kStillBlended;

protected:
    // Makes every alpha-blended material but kStillBlended opaque.
    static void DisableAlphaBlending();
    void InitBoat();
    void InitWaterfall();
    void InitWater();
    void InitWaterParticles();
    void InitFlock();
    void InitLensFlares();
    void InitEnvSpecObjects();
    void InitRotationObjects();
    void AddNoiseObject(const std::string& nodeName);
    void InitButterflies();
    void HideUnderwaterNodes();

private:
    static float FrameTime();

    Waterfall m_Waterfall;
    WatermillWater m_Water;
    WaterParticleSystems m_WaterParticles;
    DebugLines m_WaterParticleLines;
    std::unique_ptr<LensFlaresSystem> m_LensFlares;
    BoatRocking m_Boat;
    Walks::ValleySounds m_Sounds;
    std::unique_ptr<BirdFlock> m_Flock;
    EnvSpecGroups m_EnvSpecGroups;
    RotorSet m_Rotors;
    NoiseObjects m_NoiseObjects;
    ButterflyGroups m_Butterflies;
};
