#pragma once

#include <AnimationController.h>
#include <CBezierPath.h>
#include <CTimedModifier.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <vector>

enum TRavenState : int32_t
{
    rsHidden = 0,
    rsPerched = 1,
    rsFlying = 2,
};

struct TQueuedAnimation
{
    std::string name;
    bool started = false;
};

// The raven of the haunted walk. At every change among its cameras it stays
// away, sits down on one of the three nearest perches the camera sees, or sits
// down and takes off at once; perched it plays random idles; taking off it
// plays an idle, stretches its wings, leaps and flies away along a climbing
// curve, flapping faster and faster, then stays away for some camera changes.
// The scene makes it on the load thread and drives it on the render thread;
// it owns its animation entries and path, not the nodes, entity or cameras.
// The world is z-up. Without its node or entity it does nothing.
class CRaven
{
public:
    CRaven(Ogre::SceneManager* sceneManager, const std::string& name);

    void InitAnimations();
    void OnCameraChanged(Ogre::Camera* camera);
    // Perched only: an idle animation chosen at random, played once.
    void PlayRandomIdle();
    // The flying state's frame: the queued animations, the flapping and the flight.
    void Update();

    TRavenState GetState() const { return m_state; }
    bool HasEntity() const { return m_hasEntity; }
    const std::string& GetCurrentIdle() const { return m_currentIdle; }
    Ogre::SceneNode* GetNode() const { return m_node; }
    const CBezierPath& GetPath() const { return m_path; }
    const std::vector<TQueuedAnimation>& GetQueue() const { return m_queue; }
    float GetWingWaveSpeed() const { return m_wingWaveSpeed; }
    int32_t GetWaitCameras() const { return m_waitCameras; }
    const AnimationController& GetAnimations() const { return m_animations; }
    AnimationController& GetAnimations() { return m_animations; }

    Ogre::SceneManager* m_sceneManager;
    Ogre::SceneNode* m_node = nullptr;
    Ogre::Entity* m_entity = nullptr;
    Ogre::Camera* m_camera = nullptr;
    std::vector<Ogre::Camera*> m_cameras;
    std::vector<Ogre::SceneNode*> m_perches;
    std::vector<std::string> m_idleAnimations;
    float m_initialSpeed = 0.0f;
    float m_maxSpeed = 1000.0f;
    float m_upSpeed = 150.0f;
    float m_upAcceleration = 0.0f;
    float m_frontAcceleration = 50.0f;
    float m_jumpHeight = 50.0f;
    float m_jumpDistance = 50.0f;
    float m_pathStep = 0.25f;
    uint64_t m_numWingWaves = 10;
    float m_maxWingWaveSpeed = 2.0f;
    float m_wingWaveSpeedAcceleration = 0.1f;
    float m_takeOffDownSpeed = 0.0f;
    int32_t m_maxWaitCameras = 1;
    int32_t m_minWaitCameras = 0;
    float m_scale = 1.0f;

private:
    void StartFlight();
    void BuildFlightPath();
    void SetTransform(const Ogre::Vector3& position, const Ogre::Vector3& direction);
    void Show(bool visible);
    // Sits on one of the three nearest perches the camera sees; false without one.
    bool SitOnVisiblePerch(Ogre::Camera* camera);

    AnimationController m_animations;
    CTimedModifier m_timer;
    TRavenState m_state = rsFlying;
    std::string m_currentIdle;
    bool m_startFlight = true;
    CBezierPath m_path;
    float m_speed = 0.0f;
    float m_distance = 0.0f;
    float m_wingWaveSpeed = 1.0f;
    Ogre::Vector3 m_direction = Ogre::Vector3::ZERO;
    std::vector<TQueuedAnimation> m_queue;
    bool m_hasEntity = false;
    int32_t m_waitCameras = 0;
};
