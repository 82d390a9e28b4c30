#include "Common/Butterflies/ButterflyPath.h"

#include <Rand15.h>
#include <RandomGenerators.h>
#include <SplineInterpolation.h>

#include <OgreQuaternion.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kAttempts = 10;
constexpr size_t kMostKnots = 500;
// Scale the products of three and of four 15-bit draws to at most pi/2 and pi/4.
constexpr double kYawScale = 4.4648804e-14;
constexpr double kPitchScale = 6.8130747e-19;
constexpr float kMostRoll = 1.0471976f;
// 2 pi / 2^24.
constexpr float kAngleStep = 3.7450704e-7f;

Ogre::Vector3 Hermite(const Ogre::Vector3& p0, const Ogre::Vector3& t0, const Ogre::Vector3& p1,
                      const Ogre::Vector3& t1, double s)
{
    Ogre::Vector3 out;
    HermiteInterpolate(out, p0, t0, p1, t1, s);
    return out;
}

// The product of count 15-bit draws with a drawn sign.
double SignedProduct(int count)
{
    double product = 1.0;
    for (int i = 0; i < count; ++i)
        product *= Rand15();
    return (Rand15() & 1) ? product : -product;
}

bool StrictlyInside(const ButterflyPath::Box& box, const Ogre::Vector3& p)
{
    return p.x > box.minimum.x && p.y > box.minimum.y && p.z > box.minimum.z && p.x < box.maximum.x &&
           p.y < box.maximum.y && p.z < box.maximum.z;
}
}

ButterflyPath::ButterflyPath(const Ogre::Vector3& centre, float radius, float height, const std::vector<Box>& boxes,
                             float speed)
    : m_Centre(centre)
    , m_Radius(radius)
    , m_Height(height)
    , m_Boxes(boxes)
    , m_Speed(speed)
    , m_TangentLength(radius * 0.1f)
    , m_StepLength(radius * 0.1f)
{
}

Ogre::Vector3 ButterflyPath::RandomBorderPoint() const
{
    const float angle = RandomFloat(0.0f, 1.0f) * 16777216.0f * kAngleStep;
    const float u = RandomFloat(0.0f, 1.0f);
    const float wall = m_Radius - 0.01f;
    return Ogre::Vector3(m_Centre.x + std::cos(angle) * wall, m_Centre.y + std::sin(angle) * wall,
                         m_Centre.z + (u * 2.0f * m_Height - m_Height) * 0.5f);
}

void ButterflyPath::Restart()
{
    m_Points.clear();
    m_Tangents.clear();
    m_Lengths.clear();
    const Ogre::Vector3 start = RandomBorderPoint();
    m_Lengths.push_back(0.0f);
    m_Points.push_back(start);
    m_Tangents.push_back((m_Centre - start).normalisedCopy() * m_TangentLength);
}

bool ButterflyPath::CrossesABox(const Ogre::Vector3& p, const Ogre::Vector3& t, const Ogre::Vector3& q,
                                const Ogre::Vector3& u) const
{
    for (float s = 0.0f; s <= 1.0f; s += 0.1f)
    {
        const Ogre::Vector3 sample = Hermite(p, t, q, u, s);
        if (std::any_of(m_Boxes.begin(), m_Boxes.end(),
                        [&sample](const Box& box) { return StrictlyInside(box, sample); }))
            return true;
    }
    return false;
}

bool ButterflyPath::AddSegment()
{
    const Ogre::Vector3 p = m_Points.back();
    const Ogre::Vector3 t = m_Tangents.back();
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        const float yaw = static_cast<float>(SignedProduct(3) * kYawScale);
        const float pitch = static_cast<float>(SignedProduct(4) * kPitchScale);
        const Ogre::Vector3 axis = t.crossProduct(Ogre::Vector3::UNIT_Z).normalisedCopy();
        const Ogre::Vector3 v = (Ogre::Quaternion(Ogre::Radian(pitch), axis) *
                                 (Ogre::Quaternion(Ogre::Radian(yaw), Ogre::Vector3::UNIT_Z) * t))
                                    .normalisedCopy();
        const Ogre::Vector3 q = p + v * m_StepLength;

        const Ogre::Vector3 chord = q - p;
        const float k = Ogre::Math::Clamp(t.dotProduct(chord) / (chord.length() * t.length()), -1.0f, 1.0f);
        // The old tangent mirrored about the chord.
        const Ogre::Vector3 tangent =
            (chord.normalisedCopy() * (2.0f * k * t.length()) - t).normalisedCopy() * m_TangentLength;

        if (std::fabs(q.z - m_Centre.z) > m_Height * 0.5f)
            continue;
        if (!m_Boxes.empty() && CrossesABox(p, t, q, tangent))
            continue;

        float length = 0.0f;
        Ogre::Vector3 previous = p;
        float s = 0.0f;
        for (int sample = 1; sample <= 100; ++sample)
        {
            s += 0.01f;
            const Ogre::Vector3 point = Hermite(p, t, q, tangent, s);
            length += previous.distance(point);
            previous = point;
        }
        m_Points.push_back(q);
        m_Tangents.push_back(tangent);
        m_Lengths.push_back(m_Lengths.back() + length);
        return true;
    }
    return false;
}

void ButterflyPath::Generate()
{
    Restart();
    size_t failures = 0;
    for (;;)
    {
        const Ogre::Vector3& last = m_Points.back();
        if (Ogre::Vector2(last.x - m_Centre.x, last.y - m_Centre.y).length() > m_Radius)
            return;
        if (m_Points.size() > kMostKnots)
        {
            Restart();
            failures = 0;
            continue;
        }
        if (AddSegment())
            continue;
        // Back up further after each failure: the knots behind may have led into a corner.
        ++failures;
        for (size_t removed = 0; removed < failures && !m_Points.empty(); ++removed)
        {
            m_Points.pop_back();
            m_Tangents.pop_back();
            m_Lengths.pop_back();
        }
        if (m_Points.empty())
        {
            Restart();
            failures = 0;
        }
    }
}

Ogre::Vector3 ButterflyPath::GetPosition(float t, bool markFinished)
{
    const float distance = m_Speed * t;
    const float total = m_Lengths.back();
    if (!(m_SegmentStart <= t && t <= m_SegmentEnd))
    {
        int index = 0;
        while (index + 1 < static_cast<int>(m_Lengths.size()) && m_Lengths[index] <= distance)
            ++index;
        if (distance > total && markFinished)
            m_Finished = true;
        // A time before the start keeps to the first segment.
        m_Segment = std::max(index - 1, 0);
        m_SegmentStart = m_Lengths[m_Segment] / m_Speed;
        m_SegmentEnd = m_Lengths[m_Segment + 1] / m_Speed;
    }
    const int d = m_Segment;
    const float s = (std::min(distance, total) - m_Lengths[d]) / (m_Lengths[d + 1] - m_Lengths[d]);
    return Hermite(m_Points[d], m_Tangents[d], m_Points[d + 1], m_Tangents[d + 1], s);
}

void ButterflyPath::GetPose(float t, bool markFinished, Ogre::Vector3& position, Ogre::Vector3& direction)
{
    if (m_Points.empty())
        Generate();
    position = GetPosition(t, markFinished);
    const Ogre::Vector3 ahead = GetPosition(t + 0.1f, false) - position;
    // At the end nothing lies ahead: the flight keeps the path's last heading.
    direction = ahead.isZeroLength() ? m_Tangents.back().normalisedCopy() : ahead.normalisedCopy();
}

float ButterflyPath::UpdateRoll(const Ogre::Vector3& d, const Ogre::Vector3& d2)
{
    const float ahead = std::sqrt(d2.x * d2.x + d2.y * d2.y);
    if (ahead < 1e-6f)
        return m_Roll;
    // The normalised 2D cross product of the two headings: 1 for a quarter turn to the left.
    const float k = (d.x * d2.y - d.y * d2.x) / std::sqrt((d.x * d.x + d.y * d.y) * (d2.x * d2.x + d2.y * d2.y));
    const float e = k > 1.0f ? 0.0f : std::acos(std::max(k, -1.0f));
    m_Roll = std::copysign(std::min(3.0f * e, kMostRoll), d.y * d2.x - d.x * d2.y);
    return m_Roll;
}

Ogre::Affine3 ButterflyPath::GetTransform(float t, float scale)
{
    Ogre::Vector3 position;
    Ogre::Vector3 d;
    GetPose(t, true, position, d);
    const Ogre::Vector3 right = d.crossProduct(Ogre::Vector3::UNIT_Z).normalisedCopy();
    const Ogre::Vector3 up = right.crossProduct(d).normalisedCopy();

    Ogre::Vector3 unused;
    Ogre::Vector3 d2;
    GetPose(t + 0.3f, false, unused, d2);
    const float roll = UpdateRoll(d, d2);

    const Ogre::Quaternion orientation =
        Ogre::Quaternion(right, d, up) * Ogre::Quaternion(Ogre::Radian(roll), Ogre::Vector3::UNIT_Y);
    return Ogre::Affine3(position, orientation, Ogre::Vector3(scale));
}
