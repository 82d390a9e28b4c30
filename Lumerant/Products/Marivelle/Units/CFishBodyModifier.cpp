#include "Marivelle/Units/CFishBodyModifier.h"

#include "Marivelle/Units/CTrajectoryFunctorInterface.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>

#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace Marivelle3D
{
namespace
{
constexpr float kPi = 3.1415927f;
constexpr float kEpsilon = 1.1920929e-7f;
// Below this angle a segment lies straight on the path.
constexpr float kStraight = 1e-5f;

// The angle between two vectors, 0 for a zero vector.
float AngleBetween(const Ogre::Vector3& u, const Ogre::Vector3& v)
{
    const float cosine = u.dotProduct(v) / std::max(std::sqrt(u.squaredLength() * v.squaredLength()), 1e-6f);
    return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

bool IsZero(const Ogre::Vector3& point)
{
    return std::fabs(point.x) < kEpsilon && std::fabs(point.y) < kEpsilon && std::fabs(point.z) < kEpsilon;
}
}

CFishBodyModifier::StepGate::StepGate()
{
    if (const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr())
    {
        lastTime = timer->total;
        started = true;
    }
}

bool CFishBodyModifier::StepGate::Pass()
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    if (!timer)
        return false;
    if (!started)
    {
        lastTime = timer->total;
        started = true;
    }
    ownTime += (timer->total - lastTime) * speed;
    lastTime = timer->total;
    if (ownTime <= 0.0)
        return false;
    ownTime = 0.0;
    return true;
}

void CFishBodyModifier::AddSegment(Ogre::SceneNode* bodyNode, Ogre::Node* bone)
{
    BodySegment segment;
    segment.bodyNode = bodyNode;
    segment.bone = bone;
    segment.restOrientation = bodyNode->getOrientation();
    if (!m_Segments.empty())
    {
        const BodySegment& previous = m_Segments.back();
        segment.restLength = bodyNode->_getDerivedPosition().distance(previous.bodyNode->_getDerivedPosition()) +
                             previous.restLength;
    }
    m_Segments.push_back(segment);
    m_SegmentIndex[bone] = m_Segments.size() - 1;
}

void CFishBodyModifier::Modify(Ogre::Node* bone)
{
    if (!m_Trajectory)
        return;
    if (m_Clock.Pass())
        UpdateSegments();
    if (m_Segments.empty())
        return;
    const size_t index = m_SegmentIndex.emplace(bone, 0).first->second;
    BodySegment& segment = m_Segments[index];
    const Ogre::Quaternion wave(Ogre::Radian(m_WaveFactor * segment.waveAngle), Ogre::Vector3::UNIT_Z);
    const Ogre::Quaternion turn = segment.bend * wave;
    if (segment.clock.Pass())
        bone->setOrientation(segment.restOrientation * turn);
}

void CFishBodyModifier::UpdateSegments()
{
    if (m_Segments.empty())
    {
        m_Curvature = 0.0f;
        m_WaveFactor = 1.0f;
        return;
    }
    std::vector<Ogre::Vector3> points;
    points.reserve(m_Segments.size());
    Ogre::Vector3 previous = StartChain(points);
    AdvanceWave(0);
    for (size_t i = 1; i < m_Segments.size(); ++i)
    {
        if (!BendSegment(i, previous, points))
            return;
        AdvanceWave(i);
    }
    m_Curvature = CurvatureOf(points);
    m_WaveFactor = std::max(0.0f, (m_BendAnimationMaxAngle - m_Curvature) / m_BendAnimationMaxAngle);
}

Ogre::Vector3 CFishBodyModifier::StartChain(std::vector<Ogre::Vector3>& points)
{
    const Ogre::Vector3 previous = -m_Trajectory->GetDirection(0.0f);
    m_Trajectory->Restart();
    points.push_back(m_Segments.front().bodyNode->_getDerivedPosition());
    return previous;
}

bool CFishBodyModifier::BendSegment(size_t i, Ogre::Vector3& previous, std::vector<Ogre::Vector3>& points)
{
    BodySegment& segment = m_Segments[i];
    const float distance = (segment.restLength - m_Segments[i - 1].restLength) * m_Scale;
    const Ogre::Vector3 p = points.back();
    // A segment of no length (a body scaled to nothing) lies where the one
    // before it ends, unbent.
    if (!(distance > kEpsilon))
    {
        segment.bend = Ogre::Quaternion::IDENTITY;
        points.push_back(p);
        return true;
    }
    const Ogre::Vector3 onPath = m_Trajectory->GetPoint(distance, p);
    if (IsZero(onPath))
    {
        LogEngineMessage("failed to get position");
        return false;
    }
    const Ogre::Vector3 chord = (onPath - p).normalisedCopy();
    const float angle = AngleBetween(chord, previous);
    if (angle <= kStraight)
    {
        segment.bend = Ogre::Quaternion::IDENTITY;
    }
    else
    {
        const Ogre::Vector3 axis = previous.crossProduct(chord).normalisedCopy();
        const Ogre::Quaternion node = segment.bodyNode->_getDerivedOrientation();
        segment.bend = node.Inverse() * Ogre::Quaternion(Ogre::Radian(angle), axis) * node;
    }
    points.push_back(p + chord * distance);
    previous = chord;
    return true;
}

void CFishBodyModifier::AdvanceWave(size_t i)
{
    // Whole turns come off exactly, so the phase stays within (−2π, 2π)
    // however long the step.
    m_Phase = std::fmod(m_AnimationTime * m_AnimationSpeed + m_Phase, 2.0f * kPi);
    const auto along = [this](size_t j) { return m_PositionFactor * m_Segments[j].restLength - m_Phase; };
    // The wave's chord from segment j to segment j + 1 along the body.
    const auto chord = [this, &along](size_t j) {
        return Ogre::Vector2(along(j + 1) - along(j), m_SinFactor * (std::sin(along(j + 1)) - std::sin(along(j))))
            .normalisedCopy();
    };
    if (i + 1 >= m_Segments.size())
        return;
    const Ogre::Vector2 tangent = i == 0 ? Ogre::Vector2(1.0f, 0.0f) : chord(i - 1);
    const Ogre::Vector2 next = chord(i);
    const float sine = std::clamp(tangent.x * next.y - tangent.y * next.x, -1.0f, 1.0f);
    m_Segments[i].waveAngle = -std::asin(sine) * static_cast<float>(i + 1) / m_Attenuation;
}

float CFishBodyModifier::CurvatureOf(const std::vector<Ogre::Vector3>& points)
{
    if (points.size() <= 3)
        return 0.0f;
    const Ogre::Vector3& middle = points[points.size() / 2];
    return AngleBetween((points.front() - middle).normalisedCopy(), (middle - points.back()).normalisedCopy());
}
}
