#pragma once

#include "Vantscroft/Smoke/ChimneySmoke.h"
#include "Vantscroft/Sounds/FarmyardSounds.h"
#include "Vantscroft/Units/CroftUnits.h"

#include <Common/Effects/WatermillWater.h>
#include <Common/LMBaseApplication.h>
#include <Common/Materials/EnvSpecGroups.h>
#include <Common/Modifiers/BoatRocking.h>
#include <Common/Modifiers/NoiseObjects.h>
#include <Common/Modifiers/RotorSet.h>
#include <Common/Shadows/DepthShadowPair.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LensFlaresSystem;

// The croft in its valley by day: mills whose rotors turn at slowly
// wandering speeds, boats rocking on a river that mirrors the scene, the sun
// with its flare, houses with shining window glass, swaying fans, chimneys
// that smoke when the values let them, people and birds walking by their
// script with depth-map shadows between them and the land, and a rooster,
// chickens, ducks and swans calling at random. It owns its parts and builds
// them in InitScene on the host's load thread; the frame hooks, camera
// changes and the render-queue callback run on its render thread under the
// frame mutex.
class Vantscroft : public LMBaseApplication
{
public:
    Vantscroft();
    ~Vantscroft() override;

    // Installs the croft's camera control and switches off the fixed-function
    // lighting of every material known so far, then builds the scene.
    bool createScene() override;
    void InitSounds() override;
    // Rooster, chickens, ducks, swans.
    std::vector<CRandomSoundGroup*> getSoundGroups() override { return m_Sounds.Groups(); }
    bool LoadScene() override;
    bool InitScene() override;
    // Units, shadows, flare, water, rotors and smoke.
    void UpdateScene(const Ogre::FrameEvent& event) override;
    // Every further window: the water for its camera.
    void PreUpdateScene(const Ogre::FrameEvent& event) override;
    // A new camera also reaches the unit script and the water.
    bool SetCurrentCamera(Ogre::Camera* camera) override;
    // After render queue 49 of the display viewport the sun's flare is tested and drawn.
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override;

    // Whether the render system answers occlusion queries; empty: it is asked.
    std::function<bool()> occlusionQueries;

    const BoatRocking& GetBoats() const { return m_Boats; }
    const WatermillWater& GetWater() const { return m_Water; }
    // Null without "Dummy_sun01" or without occlusion queries.
    LensFlaresSystem* GetLensFlares() const { return m_LensFlares.get(); }
    const EnvSpecGroups& GetEnvSpecGroups() const { return m_EnvSpecGroups; }
    const NoiseObjects& GetFans() const { return m_Fans; }
    const RotorSet& GetRotors() const { return m_Rotors; }
    const Vantscroft3D::ChimneySmoke& GetSmoke() const { return m_Smoke; }
    const Vantscroft3D::CroftUnits& GetUnits() const { return m_Units; }
    const DepthShadowPair& GetDepthShadows() const { return m_DepthShadows; }
    Vantscroft3D::FarmyardSounds& GetSounds() { return m_Sounds; }

protected:
    void InitBoat();
    void InitLensFlares();
    void InitEnvSpecObjects();
    void AddNoiseObject(const std::string& nodeName, const std::string& tuningName);
    void InitSmoke();
    void InitWater();
    void InitRotationObjects();
    void InitUnits();
    void InitDepthShadows();

private:
    BoatRocking m_Boats;
    WatermillWater m_Water;
    std::unique_ptr<LensFlaresSystem> m_LensFlares;
    EnvSpecGroups m_EnvSpecGroups;
    NoiseObjects m_Fans;
    RotorSet m_Rotors;
    Vantscroft3D::ChimneySmoke m_Smoke;
    Vantscroft3D::CroftUnits m_Units;
    DepthShadowPair m_DepthShadows;
    Vantscroft3D::FarmyardSounds m_Sounds;
};
