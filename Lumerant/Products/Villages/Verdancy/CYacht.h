#pragma once

#include "Common/Modifiers/CSplinePathMovementModifier.h"

#include <CNoiseRotation.h>
#include <CNoiseTranslation.h>
#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgreMaterial.h>
#include <OgreVector.h>

#include <limits>
#include <string>
#include <vector>

// One sailing trip of a Verdancy yacht: its entity wears its own material set
// and its node follows a route at a constant speed, rocked and drifted by
// noise, then the yacht is hidden for a random pause. Copies carry the entity,
// node, materials, route, speed and noise settings but no tuning links: each
// copy links itself with AddToTuningControl, once it sits where it stays.
// Set-up on the load thread, the trips on the render thread.
class CYacht : public CTuningControlListener
{
public:
    CYacht();
    CYacht(const CYacht& other);
    CYacht& operator=(const CYacht&) = delete;
    ~CYacht() override;

    void SetNode(Ogre::SceneNode* node) { m_Node = node; }
    void SetEntity(Ogre::Entity* entity) { m_Entity = entity; }
    // Sub-entity i wears material i; sub-entities beyond the list keep their own.
    void SetMaterials(const std::vector<Ogre::MaterialPtr>& materials) { m_Materials = materials; }
    // The route's points in sailing order (world positions).
    void SetRoute(const std::vector<Ogre::Vector3>& points);
    const std::vector<Ogre::Vector3>& GetRoute() const { return m_Route; }
    // The sum of the straight distances between the route's points.
    float GetRouteLength() const;

    // Links, below prefix: ".Noise.Rotation.Strength.x/y/z" and ".Frequency.",
    // the same for ".Noise.Translation.", ".Speed" (distance per second,
    // 100000 unless the values say otherwise), ".WaitTime.Min" and ".Max"
    // (seconds of pause after a trip).
    void AddToTuningControl(TuningControl& tuning, const std::string& prefix);

    // Starts a trip from the route's start, the entity shown in its set.
    void Start();
    // The trip's clock stands at `seconds` of sailing from now on.
    void SkipAhead(float seconds);
    // One frame of sailing: the node follows the route, then the noise rocks it.
    // Past the route's end (or on a route without points) the trip is finished
    // and the node keeps its pose.
    void Move();

    bool IsFinished() const { return m_Path.IsFinished(); }
    bool IsVisible() const;
    // The trip is over: the entity is hidden and a pause between the wait
    // bounds is drawn, counted from now on.
    void BeginWait();
    // Counts the pause on (from the frame the trip ended); true once it is over.
    bool AdvanceWait();
    // Hides the entity at once.
    void Hide();

    Ogre::SceneNode* GetNode() const { return m_Node; }
    Ogre::Entity* GetEntity() const { return m_Entity; }
    const std::vector<Ogre::MaterialPtr>& GetMaterials() const { return m_Materials; }
    float GetSpeed() const { return m_Path.m_Speed; }
    // Seconds sailed on the current trip.
    float GetSailedTime() const { return m_Path.m_Clock.elapsed; }
    float GetWaitTime() const { return m_WaitTime; }
    float GetWaitMinimum() const { return m_WaitMinimum; }
    float GetWaitMaximum() const { return m_WaitMaximum; }
    const CNoiseRotation& GetNoiseRotation() const { return m_NoiseRotation; }
    const CNoiseTranslation& GetNoiseTranslation() const { return m_NoiseTranslation; }

private:
    Ogre::Entity* m_Entity = nullptr;
    Ogre::SceneNode* m_Node = nullptr;
    std::vector<Ogre::MaterialPtr> m_Materials;
    std::vector<Ogre::Vector3> m_Route;
    CSplinePathMovementModifier m_Path;
    CNoiseRotation m_NoiseRotation;
    CNoiseTranslation m_NoiseTranslation;
    float m_WaitMinimum = 0.0f;
    float m_WaitMaximum = 0.0f;
    // Kept between trips and drawn when the yacht leaves the water. None is
    // drawn before the first trip ends, so that trip too leaves the water and
    // waits its pause: only a pause of 0 hands over in the frame a trip ends.
    float m_WaitTime = std::numeric_limits<float>::infinity();
    LocalClock m_WaitClock;
};
