#pragma once

#include <CAcceleratedValue.h>

#include <OgreVector.h>

#include <cstdint>
#include <deque>

namespace Finnavar3D
{
// The bend of a swimmer's recent path: a short trail of its positions, newest
// first, a new one taken each time the swimmer has moved a trail's length
// over the trail's capacity; from the newest, middle and oldest point it
// derives how strongly and to which side the path bends, spread over the
// swimmer's bones and smoothed. Used by the school fish, the pilot fish and
// their owners' frame thread. Lengths in scene units, angles in radians.
class PathBend
{
public:
    PathBend();

    // Empties the trail and sets its capacity (at least 0).
    void Reset(int maxPoints);
    // Takes the position when the trail is empty or the newest point lies a
    // step (trail length / capacity) or more away.
    void Record(const Ogre::Vector3& position);
    // Aims the smoothed bend at the trail's bend and advances it dt seconds.
    void Update(float dt);
    // The trail's bend: 0 with four points or fewer or without bones;
    // negative for a turn to one side, positive for the other.
    float ComputeTarget() const;
    float GetBend() const { return m_Bend.Value; }

    const std::deque<Ogre::Vector3>& GetPoints() const { return m_Points; }
    int GetMaxPoints() const { return m_MaxPoints; }

    float trailLength = 0.0f;
    // 0 switches the bend off.
    uint64_t boneCount = 0;
    float maxAngle = 1.5707964f;

private:
    std::deque<Ogre::Vector3> m_Points;
    int m_MaxPoints = 0;
    CAcceleratedValue m_Bend;
};
}
