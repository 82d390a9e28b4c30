#pragma once

#include <OgreMatrix4.h>
#include <OgreVector.h>

#include <vector>

// One butterfly's flight through a swarm's vertical cylinder (+Z up): a cubic
// Hermite spline through randomly steered knots, starting just inside the
// cylinder's wall, staying within its height band, avoiding boxes, and ending
// once a knot lies outside the radius. Generated on first use, then evaluated
// by time since the flight started. Owned by the swarm's flight; render thread.
class ButterflyPath
{
public:
    struct Box
    {
        Ogre::Vector3 minimum;
        Ogre::Vector3 maximum;
    };

    // speed: path length per second. The step between knots and the tangents'
    // length are a tenth of the radius.
    ButterflyPath(const Ogre::Vector3& centre, float radius, float height, const std::vector<Box>& boxes, float speed);

    // The butterfly's transform t seconds into the flight: on the path, its Y
    // axis along the flight, rolled by how the course changes ahead, scaled.
    Ogre::Affine3 GetTransform(float t, float scale);
    // Position and unit flight direction; generates the path on first use.
    void GetPose(float t, bool markFinished, Ogre::Vector3& position, Ogre::Vector3& direction);
    // The position; past the end the last knot (and finished when markFinished).
    Ogre::Vector3 GetPosition(float t, bool markFinished);
    // The roll (radians) for the flight direction d and the direction d2 a
    // moment ahead; the path keeps it for steep directions.
    float UpdateRoll(const Ogre::Vector3& d, const Ogre::Vector3& d2);

    void Generate();
    // Appends one steered segment after the last knot; false after ten refused tries.
    bool AddSegment();
    // A point just inside the wall at a random angle and height.
    Ogre::Vector3 RandomBorderPoint() const;

    bool IsFinished() const { return m_Finished; }
    // Seconds the flight takes.
    float GetDuration() const { return m_Lengths.empty() ? 0.0f : m_Lengths.back() / m_Speed; }
    const std::vector<Ogre::Vector3>& GetPoints() const { return m_Points; }
    const std::vector<float>& GetLengths() const { return m_Lengths; }

private:
    void Restart();
    bool CrossesABox(const Ogre::Vector3& p, const Ogre::Vector3& t, const Ogre::Vector3& q,
                     const Ogre::Vector3& u) const;

    std::vector<Ogre::Vector3> m_Points;
    std::vector<Ogre::Vector3> m_Tangents;
    // Cumulative arc length at each knot.
    std::vector<float> m_Lengths;
    Ogre::Vector3 m_Centre;
    float m_Radius;
    float m_Height;
    std::vector<Box> m_Boxes;
    float m_Speed;
    float m_TangentLength;
    float m_StepLength;
    float m_Roll = 0.0f;
    bool m_Finished = false;
    // The segment of the last look-up and its time range.
    float m_SegmentStart = 0.0f;
    float m_SegmentEnd = 0.0f;
    int m_Segment = 0;
};
