#pragma once

#include "Drifthollow/Fireworks/CFireWorkTrail.h"
#include "Drifthollow/Fireworks/SFireWorkExplosionType.h"
#include "Drifthollow/Fireworks/SFireWorkParameters.h"

#include <CRandomSelector.h>

#include <OgrePrerequisites.h>

#include <memory>
#include <string>
#include <vector>

class CFireWorkExplosion;
class CFireWorkRocket;
class TuningControl;
namespace OgreBASS
{
class CSound;
}

// A named list of explosion sounds that explosion types call on.
struct TFireWorkSoundGroup
{
    std::string name;
    CRandomSelector<OgreBASS::CSound*> sounds;
};

// The firework over the village. While enabled (a firework camera shows) a
// show runs: after a random pause rockets leave the start nodes one by one,
// a random delay apart, fly curved paths into a box around the target node
// and burst into sparks of the explosion types, with launch and burst
// sounds. Rockets in the air plus bursts never exceed MaxRocketsAtOnce.
// Disabled, no rocket leaves, but those in the air still burst and burn
// out. Set up on the load thread (types, Init, sounds), run on the render
// thread; an uninitialised firework does nothing.
class CFireWork
{
public:
    static constexpr int kEndless = 2147483647;

    CFireWork();
    ~CFireWork();
    CFireWork(const CFireWork&) = delete;
    CFireWork& operator=(const CFireWork&) = delete;

    // Before Init. Reversed bounds and counts outside 0..10000 are corrected and logged.
    void AddExplosionType(const SFireWorkExplosionType& type);
    void AddExplosionSoundGroup(const std::string& name, CRandomSelector<OgreBASS::CSound*> sounds);
    void SetLaunchSounds(CRandomSelector<OgreBASS::CSound*> sounds);
    // Validates the parameters, finds the target and start nodes, clones the
    // rocket model for every rocket and makes the explosion slots. False,
    // logged, when something is missing; false without a message when
    // already initialised or without explosion types.
    bool Init(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& rocketName,
              const std::string& startPrefix, const std::string& targetName, const std::string& trailTexture,
              const std::string& trailPrefix, const SFireWorkParameters& parameters);
    // Every frame before Update.
    void SetEnabled(bool on) { m_Enabled = on; }
    void Update(bool withSounds);
    int GetActiveExplosionCount() const { return static_cast<int>(m_ActiveExplosions.size()); }

    bool IsInitialised() const { return m_Initialised; }
    const SFireWorkParameters& GetParameters() const { return m_Parameters; }
    const std::vector<std::unique_ptr<CFireWorkRocket>>& GetRockets() const { return m_Rockets; }
    const std::vector<std::unique_ptr<CFireWorkExplosion>>& GetExplosions() const { return m_Explosions; }
    const std::vector<CFireWorkExplosion*>& GetActiveExplosions() const { return m_ActiveExplosions; }
    const std::vector<SFireWorkExplosionType>& GetExplosionTypes() const { return m_Types; }
    const std::vector<Ogre::SceneNode*>& GetStartNodes() const { return m_StartNodes; }
    Ogre::SceneNode* GetTargetNode() const { return m_TargetNode; }
    const CFireWorkTrail& GetTrail() const { return m_Trail; }
    int GetRocketsInTheAir() const;
    int GetRocketsLaunched() const { return m_RocketsLaunched; }
    float GetRocketDelay() const { return m_RocketDelay; }
    float GetShowPause() const { return m_ShowPause; }

private:
    bool FindTargetAndStartPositions(const std::string& startPrefix, const std::string& targetName);
    bool InitRockets(TuningControl* tuning, const std::string& rocketName, const std::string& trailTexture,
                     const std::string& trailPrefix);
    int ExplosionCap() const;
    void LaunchRockets(bool withSounds);
    void LaunchRocket(bool withSounds);
    void ExplodeArrivedRockets(bool withSounds);
    void Cleanup();
    // The counted pick of the selector; null when it has none.
    static OgreBASS::CSound* PickSound(CRandomSelector<OgreBASS::CSound*>& sounds);

    bool m_Initialised = false;
    TLocalTimer m_Clock;
    float m_Step = 0.0f;
    float m_ShowPause = 0.0f;
    float m_LastLaunchTime = 0.0f;
    float m_RocketDelay = 0.0f;
    int m_RocketsLaunched = 0;
    int m_RocketsToLaunch = 0;
    SFireWorkParameters m_Parameters;
    CFireWorkTrail m_Trail;
    std::vector<SFireWorkExplosionType> m_Types;
    std::vector<std::unique_ptr<CFireWorkExplosion>> m_Explosions;
    std::vector<CFireWorkExplosion*> m_ActiveExplosions;
    std::vector<Ogre::SceneNode*> m_StartNodes;
    Ogre::SceneNode* m_TargetNode = nullptr;
    std::vector<std::unique_ptr<CFireWorkRocket>> m_Rockets;
    Ogre::SceneManager* m_SceneManager = nullptr;
    bool m_Enabled = false;
    CRandomSelector<OgreBASS::CSound*> m_LaunchSounds;
    std::vector<TFireWorkSoundGroup> m_SoundGroups;
};
