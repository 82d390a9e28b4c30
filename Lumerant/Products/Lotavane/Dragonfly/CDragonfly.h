#pragma once

#include <CRandomSelector.h>
#include <LocalClock.h>

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Ogre
{
class Camera;
class SceneNode;
}
namespace OgreBASS
{
class CSound;
}

namespace Lotavane3D
{
class CFlyPointSelectionFunctor;

// One model of a dragonfly in the scene file.
struct TDragonflyModel
{
    Ogre::SceneNode* root = nullptr;
    // The root, then left wing 1 and 2, right wing 1 and 2.
    std::vector<Ogre::SceneNode*> parts;
    // Where the flight has it; the scene adds the body noise on the node.
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
};

// The pond's one dragonfly: after a random pause one of the models enters the
// flight box from one of its sides, heads for the middle, then turns in
// place and flies straight segments ("FlyRotate"), hovering between them
// ("Stay"), with a buzz that fades away from the middle of the box. Out of
// the camera's view for long enough it leaves, and the pause starts again.
// The scene writes the public values (the box before every Update). Render
// thread.
class CDragonfly
{
public:
    CDragonfly();

    // Once a frame; camera may be null (the dragonfly then counts as out of view).
    void Update(Ogre::Camera* camera);
    // A model chosen at random starts its first segment (nothing without models).
    void Appear();
    // Hides the model and draws the pause before the next one.
    void Disappear();
    // A random point on one of the flight box's four upright sides.
    Ogre::Vector3 GetEntryPoint();

    bool IsActive() const { return m_active; }
    const std::string& State() const { return m_state; }
    float StateDuration() const { return m_stateDuration; }
    int FlightPhase() const { return m_flightPhase; }
    size_t CurrentModelIndex() const { return m_currentModel; }
    // Null without models.
    Ogre::SceneNode* CurrentRoot() const;
    OgreBASS::CSound* CurrentSound() const { return m_currentSound; }
    const Ogre::Vector3& SegmentStart() const { return m_segmentStart; }
    const Ogre::Vector3& SegmentEnd() const { return m_segmentEnd; }
    float AppearDelay() const { return m_appearDelay; }
    // The buzz's volume at a distance from the middle of the box.
    static float VolumeAt(float distance);

    std::vector<TDragonflyModel> models;
    bool enabled = false;
    float moveSpeedFrom = 0.0f, moveSpeedTo = 0.0f;
    float segmentLengthFrom = 0.0f, segmentLengthTo = 0.0f;
    float stayTimeFrom = 0.0f, stayTimeTo = 0.0f;
    // Seconds out of the camera's view before it leaves.
    float timeToDisappear = 0.0f;
    CRandomSelector<OgreBASS::CSound*> sounds;
    bool soundsEnabled = true;
    CFlyPointSelectionFunctor* pointSelector = nullptr;
    Ogre::Vector3 boxMinimum = Ogre::Vector3::ZERO, boxMaximum = Ogre::Vector3::ZERO;
    float appearTimeFrom = 0.0f, appearTimeTo = 0.0f;
    // Radians a second.
    float turnSpeed = 0.0f;

private:
    void RegisterEvents();
    void Raise(const std::string& event);
    void StartFlyRotate();
    void DoFlyRotate();
    void ShowCurrent(bool visible);
    Ogre::Vector3 BoxCentre() const { return (boxMinimum + boxMaximum) * 0.5f; }

    size_t m_currentModel = 0;
    OgreBASS::CSound* m_currentSound = nullptr;
    Ogre::Vector3 m_segmentStart = Ogre::Vector3::ZERO, m_segmentEnd = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_currentPosition = Ogre::Vector3::ZERO;
    float m_yawAngle = 0.0f;
    Ogre::Quaternion m_startOrientation = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion m_turnRotation = Ogre::Quaternion::IDENTITY;
    std::string m_state = "Stay";
    float m_stateDuration = 1.0f;
    LocalClock m_stateClock;
    bool m_firstSegment = true;
    float m_appearDelay = 0.0f;
    bool m_active = false;
    LocalClock m_appearClock;
    LocalClock m_outOfViewClock;
    // 0 while turning to the segment, 1 while flying it.
    int m_flightPhase = 0;
    float m_turnDuration = 0.0f;
    std::map<std::string, std::function<void()>> m_events;
};
}
