#pragma once

#include <OgreVector.h>

#include <vector>

// One Catmull-Rom segment from p1 to p2, re-parameterised by arc length: equal
// steps of the fraction move equal distances along the curve.
class CSplineSegment
{
public:
    // subdivisions: steps of the distance table (the animation paths use 10).
    explicit CSplineSegment(int subdivisions);

    void SetControlPoints(const Ogre::Vector3& p0, const Ogre::Vector3& p1, const Ogre::Vector3& p2,
                          const Ogre::Vector3& p3);

    // Fills the length and the distance table from the control points.
    void ComputeLength();

    // The point at a fraction of the length; valid until the next call. Also
    // sets the direction there, unless the fraction lies past the table's end
    // (the result is then p2).
    const Ogre::Vector3& GetPointAtDistance(float fraction);

    float GetLength() const { return m_Length; }
    const Ogre::Vector3& GetDirection() const { return m_Direction; }

private:
    Ogre::Vector3 PointAt(double t) const;

    int m_Subdivisions;
    Ogre::Vector3 m_P0 = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_P1 = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_P2 = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_P3 = Ogre::Vector3::ZERO;
    float m_Length = 0.0f;
    // Entry i: the fraction of the length covered at parameter i / subdivisions.
    std::vector<float> m_Distances;
    Ogre::Vector3 m_Direction = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_Point = Ogre::Vector3::ZERO;
};
