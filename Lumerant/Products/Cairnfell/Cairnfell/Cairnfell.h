#pragma once

#include "Cairnfell/Smoke/CParticleSystem.h"
#include "Cairnfell/Trains/TrainTimetable.h"

#include <Common/Effects/Ice.h>
#include <Common/Effects/Snowfall/Snowfall.h>
#include <Common/Effects/WaterParticles/WaterParticleSystems.h>
#include <Common/Effects/Waterfall.h>
#include <Common/Effects/WatermillWater.h>
#include <Common/LMBaseApplication.h>
#include <Common/States/SnowStates.h>

#include <DebugLines.h>
#include <LensFlaresSystem.h>

#include <memory>
#include <string>
#include <vector>

namespace OgreBASS
{
class CSound;
}

// The snowy valley: a waterfall and a lake that mirror the valley, water
// splashing at the foot of the fall, a frozen pool that shines, chimneys
// that smoke when "Smoke.Enable" is above 0, trains that cross now and then
// with their own smoke and a sound that swells as they come nearer, the sun
// with its flare, and snow that comes and goes with the weather ("Snow" and
// "NoSnow"). Set up in InitScene on the host's load thread; the frame hooks
// and camera changes run on its render thread under the frame mutex.
class Cairnfell : public LMBaseApplication, public Snowfall
{
public:
    // The materials whose blending stays as it is when every other
    // alpha-blended one takes the brighter of scene and source.
    static const std::vector<std::string> kOwnBlending;

    Cairnfell();
    ~Cairnfell() override;

    void InitSounds() override;
    bool LoadScene() override;
    bool InitScene() override;
    // The first window of a frame: the water, splashes, ice, smokes, trains, snow, weather and flare.
    void UpdateScene(const Ogre::FrameEvent& event) override;
    // Every further window: the waterfall, the water and the ice for its camera.
    void PreUpdateScene(const Ogre::FrameEvent& event) override;
    // Once the listener stands at the camera, the train's sound follows its
    // node with the volume of its range, so that a train is heard louder near.
    void updateSoundGroups() override;
    // A new camera also becomes the water's.
    bool SetCurrentCamera(Ogre::Camera* camera) override;
    // After queue 49 the sun's flare is tested and drawn.
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override;
    // The scene's own flake look, the shared snowfall, its rate by the weather and 40 s of warm-up.
    void InitSnowfall(Ogre::SceneManager* sceneManager, TuningControl* tuning, Ogre::Camera* camera) override;

    const Waterfall& GetWaterfall() const { return m_Waterfall; }
    const WatermillWater& GetWater() const { return m_Water; }
    const WaterParticleSystems& GetWaterParticles() const { return m_WaterParticles; }
    const LensFlaresSystem* GetLensFlares() const { return m_LensFlares.get(); }
    const Ice* GetIce() const { return m_Ice.get(); }
    const std::vector<std::shared_ptr<Cairnfell3D::Smoke::CParticleSystem>>& GetChimneySmokes() const
    {
        return m_ChimneySmokes;
    }
    const Cairnfell3D::TrainTimetable& GetTrains() const { return m_Trains; }
    const SnowStates& GetWeather() const { return m_Weather; }
    OgreBASS::CSound* GetTrainSound() const { return m_TrainSound; }

protected:
    static void SetupBlendOperations();
    void InitWaterfall();
    void InitWater();
    void InitWaterParticles();
    void InitLensFlares();
    void InitIce();
    void InitSmoke();
    void InitStates();

private:
    static float FrameTime();
    Ogre::Light* FirstLight() const;
    // A looped sound at the node's place, ranged by prefix + "MinDistance" and "MaxDistance".
    void AddSoundAtNode(const std::string& name, const std::string& file, const std::string& node,
                        const std::string& prefix);
    void UpdateSmoke(Ogre::Camera* camera);

    Waterfall m_Waterfall;
    WatermillWater m_Water;
    WaterParticleSystems m_WaterParticles;
    DebugLines m_WaterParticleLines;
    std::unique_ptr<LensFlaresSystem> m_LensFlares;
    std::unique_ptr<Ice> m_Ice;
    std::vector<std::shared_ptr<Cairnfell3D::Smoke::CParticleSystem>> m_ChimneySmokes;
    Cairnfell3D::TrainTimetable m_Trains;
    SnowStates m_Weather;
    OgreBASS::CSound* m_TrainSound = nullptr;
};
