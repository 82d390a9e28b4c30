#include "Drifthollow/Fireworks/CFireWork.h"

#include "Drifthollow/Fireworks/CFireWorkExplosion.h"
#include "Drifthollow/Fireworks/CFireWorkRocket.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <OgreBASSSound.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <random>

namespace
{
// Clones stand apart from the model until they fly.
constexpr float kCloneSpacing = 200.0f;
}

CFireWork::CFireWork() = default;

CFireWork::~CFireWork() = default;

void CFireWork::AddExplosionType(const SFireWorkExplosionType& type)
{
    SFireWorkExplosionType safe = type;
    safe.MakeSafe();
    m_Types.push_back(safe);
}

void CFireWork::AddExplosionSoundGroup(const std::string& name, CRandomSelector<OgreBASS::CSound*> sounds)
{
    m_SoundGroups.push_back({name, std::move(sounds)});
}

void CFireWork::SetLaunchSounds(CRandomSelector<OgreBASS::CSound*> sounds)
{
    m_LaunchSounds = std::move(sounds);
}

bool CFireWork::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& rocketName,
                     const std::string& startPrefix, const std::string& targetName, const std::string& trailTexture,
                     const std::string& trailPrefix, const SFireWorkParameters& parameters)
{
    if (m_Initialised || m_Types.empty())
        return false;
    m_SceneManager = sceneManager;
    m_Parameters = parameters;
    if (!m_Parameters.Validate())
        return false;
    if (!FindTargetAndStartPositions(startPrefix, targetName))
        return false;
    if (!InitRockets(tuning, rocketName, trailTexture, trailPrefix))
        return false;
    const size_t slotCount = std::max(static_cast<size_t>(m_Parameters.MaxRocketsAtOnce), m_Types.size());
    for (size_t k = 0; k < slotCount; ++k)
    {
        auto slot = std::make_unique<CFireWorkExplosion>();
        slot->Init(m_SceneManager, tuning, &m_Types[k % m_Types.size()]);
        m_Explosions.push_back(std::move(slot));
    }
    m_RocketDelay = RandomFloat(m_Parameters.RocketDelayMin, m_Parameters.RocketDelayMax);
    m_ShowPause = RandomFloat(m_Parameters.FireworkDelayMin, m_Parameters.FireworkDelayMax);
    m_RocketsLaunched = -1;
    m_RocketsToLaunch = 0;
    m_Initialised = true;
    return true;
}

bool CFireWork::FindTargetAndStartPositions(const std::string& startPrefix, const std::string& targetName)
{
    if (!m_SceneManager->hasSceneNode(targetName))
    {
        LogEngineMessage(FormatString("Error while initializing firework. No object for firework target with name %s",
                                      targetName.c_str()));
        return false;
    }
    m_TargetNode = m_SceneManager->getSceneNode(targetName);
    for (int i = 1;; ++i)
    {
        const std::string name = FormatString("%s%02i", startPrefix.c_str(), i);
        if (!m_SceneManager->hasSceneNode(name))
            break;
        m_StartNodes.push_back(m_SceneManager->getSceneNode(name));
    }
    if (m_StartNodes.empty())
    {
        LogEngineMessage(FormatString(
            "Error while initializing firework. No objects for firework start positions with name prefix %s",
            startPrefix.c_str()));
        return false;
    }
    return true;
}

bool CFireWork::InitRockets(TuningControl* tuning, const std::string& rocketName, const std::string& trailTexture,
                            const std::string& trailPrefix)
{
    m_Trail.Init(m_SceneManager, tuning, trailTexture, trailPrefix);
    if (!m_SceneManager->hasEntity(rocketName))
    {
        LogEngineMessage(FormatString("Error while initializing firework. No object for rocket with name %s.",
                                      rocketName.c_str()));
        return false;
    }
    Ogre::Entity* model = m_SceneManager->getEntity(rocketName);
    const int rate = m_Parameters.NumRocketSmokeParticles;
    m_Rockets.push_back(std::make_unique<CFireWorkRocket>(model, &m_Trail, rate));
    const Ogre::Vector3 home = model->getParentSceneNode() ? model->getParentSceneNode()->_getDerivedPosition()
                                                           : Ogre::Vector3::ZERO;
    // Named apart from every other firework's clones, of this scene or another.
    for (int i = 0; i + 1 < m_Parameters.MaxRocketsAtOnce; ++i)
    {
        const std::string name = MakeUniqueName(rocketName + "_Clone");
        Ogre::Entity* clone = model->clone(name);
        Ogre::SceneNode* node = m_SceneManager->getRootSceneNode()->createChildSceneNode(name);
        node->attachObject(clone);
        node->setPosition(home + Ogre::Vector3(kCloneSpacing * static_cast<float>(i + 1), 0.0f, 0.0f));
        m_Rockets.push_back(std::make_unique<CFireWorkRocket>(clone, &m_Trail, rate));
    }
    return true;
}

int CFireWork::ExplosionCap() const
{
    return std::min(static_cast<int>(m_Explosions.size()), m_Parameters.MaxRocketsAtOnce);
}

int CFireWork::GetRocketsInTheAir() const
{
    return static_cast<int>(std::count_if(m_Rockets.begin(), m_Rockets.end(),
                                          [](const auto& rocket) { return rocket->InTheAir(); }));
}

OgreBASS::CSound* CFireWork::PickSound(CRandomSelector<OgreBASS::CSound*>& sounds)
{
    const int index = sounds.PickIndex();
    if (index >= 0 && index < static_cast<int>(sounds.m_UseCounts.size()))
        ++sounds.m_UseCounts[static_cast<size_t>(index)];
    return index >= 0 && index < static_cast<int>(sounds.m_Items.size()) ? sounds.m_Items[static_cast<size_t>(index)]
                                                                         : nullptr;
}

void CFireWork::Update(bool withSounds)
{
    if (!m_Initialised)
        return;
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    m_Step = timer ? timer->delta * m_Clock.speed : 0.0f;
    if (m_Enabled && m_RocketsToLaunch == 0)
    {
        m_Clock.Advance();
        m_RocketsLaunched = 0;
        m_RocketsToLaunch = kEndless;
        m_LastLaunchTime = m_Clock.elapsed + m_ShowPause;
    }
    LaunchRockets(withSounds);
    ExplodeArrivedRockets(withSounds);
    if (!m_Enabled)
    {
        m_RocketsLaunched = -1;
        m_RocketsToLaunch = 0;
        m_ShowPause = RandomFloat(m_Parameters.FireworkDelayMin, m_Parameters.FireworkDelayMax);
    }
    for (CFireWorkExplosion* explosion : m_ActiveExplosions)
    {
        explosion->Update();
        if (explosion->particles.empty())
            explosion->active = false;
    }
    m_Trail.Update();
    Cleanup();
}

void CFireWork::LaunchRockets(bool withSounds)
{
    const int cap = ExplosionCap();
    const int active = GetActiveExplosionCount();
    if (active < cap && m_RocketsLaunched < m_RocketsToLaunch && m_RocketsToLaunch != 0)
    {
        m_Clock.Advance();
        if (m_Clock.elapsed > m_LastLaunchTime + m_RocketDelay)
        {
            int due = 1;
            if (m_Step > m_RocketDelay)
                due = m_RocketDelay == 0.0f ? kEndless : static_cast<int>(m_Step / m_RocketDelay);
            const int free = cap - active - GetRocketsInTheAir();
            for (int i = std::min(due, free); i > 0; --i)
                LaunchRocket(withSounds);
        }
    }
    for (const auto& rocket : m_Rockets)
        rocket->Update(m_Step);
}

void CFireWork::LaunchRocket(bool withSounds)
{
    const auto idle = std::find_if(m_Rockets.begin(), m_Rockets.end(), [](const auto& rocket) { return rocket->idle; });
    if (idle != m_Rockets.end())
    {
        OgreBASS::CSound* sound = withSounds && !m_LaunchSounds.m_Items.empty() ? PickSound(m_LaunchSounds) : nullptr;
        const Ogre::Vector3 centre = m_TargetNode->getPosition();
        const Ogre::Vector3& area = m_Parameters.AreaSize;
        Ogre::Vector3 aim;
        aim.z = RandomFloat(centre.z - area.z / 2.0f, centre.z + area.z / 2.0f);
        aim.y = RandomFloat(centre.y - area.y / 2.0f, centre.y + area.y / 2.0f);
        aim.x = RandomFloat(centre.x - area.x / 2.0f, centre.x + area.x / 2.0f);
        const Ogre::Vector3 start =
            m_StartNodes.empty()
                ? Ogre::Vector3::ZERO
                : m_StartNodes[static_cast<size_t>(RandomInt(0, static_cast<int>(m_StartNodes.size()) - 1))]->getPosition();
        (*idle)->Launch(start, aim, m_Parameters.RocketSpeedStart, m_Parameters.RocketSpeedEnd, sound);
        ++m_RocketsLaunched;
    }
    m_LastLaunchTime = m_Clock.elapsed;
    m_RocketDelay = RandomFloat(m_Parameters.RocketDelayMin, m_Parameters.RocketDelayMax);
}

void CFireWork::ExplodeArrivedRockets(bool withSounds)
{
    std::vector<Ogre::Vector3> points;
    for (const auto& rocket : m_Rockets)
    {
        if (!rocket->arrived)
            continue;
        points.push_back(rocket->target);
        rocket->Rest();
    }
    std::mt19937 shuffler(static_cast<std::mt19937::result_type>(Rand15()));
    std::shuffle(m_Explosions.begin(), m_Explosions.end(), shuffler);
    for (const Ogre::Vector3& point : points)
    {
        if (GetActiveExplosionCount() >= ExplosionCap())
            continue;
        const auto free = std::find_if(m_Explosions.begin(), m_Explosions.end(),
                                       [](const auto& slot) { return !slot->active; });
        if (free == m_Explosions.end())
            continue;
        CFireWorkExplosion& slot = **free;
        const SFireWorkExplosionType& type = *slot.type;
        OgreBASS::CSound* sound = nullptr;
        if (withSounds)
        {
            for (TFireWorkSoundGroup& group : m_SoundGroups)
                if (group.name == type.soundGroupName && !group.sounds.m_Items.empty())
                    sound = PickSound(group.sounds);
        }
        CFireWorkFragmentEmitter& burst = slot.emitter;
        burst.timeLength = RandomFloat(type.TimeLengthMin, type.TimeLengthMax);
        burst.speed = RandomFloat(type.SpeedMin, type.SpeedMax);
        burst.deceleration = type.Deceleration;
        burst.gravityAcceleration = type.GravityAcceleration;
        burst.fragments = RandomInt(type.MinNumFragments, type.MaxNumFragments);
        burst.particlesPerFragment = RandomInt(type.MinNumParticlesForFragment, type.MaxNumParticlesForFragment);
        burst.origin = point;
        burst.InitFragments();
        slot.sound = sound;
        if (sound)
        {
            sound->Set3DPosition(point);
            sound->Play(false);
        }
        slot.active = true;
        m_ActiveExplosions.push_back(&slot);
    }
}

void CFireWork::Cleanup()
{
    m_ActiveExplosions.erase(std::remove_if(m_ActiveExplosions.begin(), m_ActiveExplosions.end(),
                                            [](const CFireWorkExplosion* explosion) { return !explosion->active; }),
                             m_ActiveExplosions.end());
}
