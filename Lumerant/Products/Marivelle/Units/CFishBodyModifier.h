#pragma once

#include <ObjectModifier.h>

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <map>
#include <string>
#include <vector>

namespace Marivelle3D
{
class CTrajectoryFunctorInterface;

// Bends a swimmer's chain of body bones (head first) along the path it swam
// and runs a sine wave down the body, damped while the body is strongly
// curved. Each bone is paired with a scene node that marks its rest pose.
// The whole chain is laid out once per step of the engine clock, at the first
// Modify of that step; each bone is set at most once per step. Its owner (the
// unit) writes the value fields before it modifies the bones, on the scene's
// update thread.
class CFishBodyModifier : public ObjectModifier
{
public:
    // Runs its action at most once per value of the engine clock's total time.
    struct StepGate
    {
        StepGate();
        // True, and the gate closed until the clock moves on, when the clock
        // advanced since the last pass. False without the engine clock.
        bool Pass();

        double lastTime = 0.0;
        double ownTime = 0.0;
        float speed = 1.0f;
        bool started = false;
    };

    struct BodySegment
    {
        Ogre::SceneNode* bodyNode = nullptr;
        Ogre::Node* bone = nullptr;
        // Distance along the body from the first segment's node, at rest.
        float restLength = 0.0f;
        // Lays the bone along the path, in the body node's frame.
        Ogre::Quaternion bend = Ogre::Quaternion::IDENTITY;
        float waveAngle = 0.0f;
        StepGate clock;
        Ogre::Quaternion restOrientation = Ogre::Quaternion::IDENTITY;
    };

    // Sets the bone's orientation for the current step: its rest orientation,
    // bent along the path, turned about its z axis by the damped wave. Nothing
    // without a trajectory; a bone never added counts as the first segment.
    void Modify(Ogre::Node* bone) override;
    std::string GetName() override { return "FishBodyModifier"; }

    // Appends the next bone toward the tail, with the node that marks its rest pose.
    void AddSegment(Ogre::SceneNode* bodyNode, Ogre::Node* bone);
    // Lays the chain along the trajectory and computes the wave, the
    // curvature and the wave factor.
    void UpdateSegments();

    void SetTrajectory(CTrajectoryFunctorInterface* trajectory) { m_Trajectory = trajectory; }
    const std::vector<BodySegment>& GetSegments() const { return m_Segments; }
    float GetPhase() const { return m_Phase; }
    float GetWaveFactor() const { return m_WaveFactor; }
    float GetCurvature() const { return m_Curvature; }

    // Radians per second of animation time.
    float m_AnimationSpeed = 10.0f;
    // Radians of wave per unit of rest length.
    float m_PositionFactor = 0.015f;
    // The wave's amplitude.
    float m_SinFactor = 1.0f;
    // Divides the wave angles, which grow toward the tail.
    float m_Attenuation = 10.0f;
    // Seconds the wave advances in this step; the unit sets it.
    float m_AnimationTime = 0.0f;
    // Radians; kept for subclasses, the bending does not read it.
    float m_MaxAngle = 3.1415927f;
    // The unit's scale: multiplies the rest lengths.
    float m_Scale = 1.0f;
    Ogre::SceneNode* m_OrientationNode = nullptr;
    // Radians of curvature at which the wave vanishes.
    float m_BendAnimationMaxAngle = 0.7853982f;

private:
    // Segment 0 at its node: the path's direction behind it becomes the previous chord.
    Ogre::Vector3 StartChain(std::vector<Ogre::Vector3>& points);
    // Segment i ≥ 1 on the path; false, with the log line, when the path has no point there.
    bool BendSegment(size_t i, Ogre::Vector3& previous, std::vector<Ogre::Vector3>& points);
    void AdvanceWave(size_t i);
    static float CurvatureOf(const std::vector<Ogre::Vector3>& points);

    float m_Phase = 0.0f;
    std::vector<BodySegment> m_Segments;
    std::map<Ogre::Node*, size_t> m_SegmentIndex;
    CTrajectoryFunctorInterface* m_Trajectory = nullptr;
    StepGate m_Clock;
    float m_WaveFactor = 1.0f;
    float m_Curvature = 0.0f;
};
}
