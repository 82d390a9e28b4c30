#include "DebugLines.h"

#include <cmath>

namespace
{
constexpr int kCircleSegments = 10;
constexpr float kCircleStep = 0.62831855f; // 2 pi / 10
constexpr int kRingsPerCap = 10;
constexpr float kRingStep = 0.15707964f; // pi / 20
constexpr float kCapAngles[] = {0.0f, 1.5707964f, 3.1415927f, 4.712389f};
}

DebugLines& DebugLines::Shared()
{
    static DebugLines lines;
    return lines;
}

void DebugLines::AddLine(const Ogre::Vector3& start, const Ogre::Vector3& end, const Ogre::ColourValue& colour)
{
    m_Segments.push_back({start, end, colour});
}

void DebugLines::AddCircle(const Ogre::Vector3& centre, float radius, const Ogre::Quaternion& orientation,
                           const Ogre::ColourValue& colour)
{
    if (!(radius > 0.0f))
        return;
    Ogre::Vector3 previous = centre + orientation * Ogre::Vector3(0.0f, radius, 0.0f);
    float angle = 0.0f;
    for (int k = 1; k <= kCircleSegments; ++k)
    {
        angle += kCircleStep;
        const Ogre::Vector3 point =
            centre + orientation * Ogre::Vector3(radius * std::sin(angle), radius * std::cos(angle), 0.0f);
        AddLine(previous, point, colour);
        previous = point;
    }
}

void DebugLines::AddSphere(const Ogre::Vector3& centre, float radius, const Ogre::ColourValue& colour)
{
    if (!(radius > 0.0f))
        return;
    for (const float capAngle : kCapAngles)
    {
        const Ogre::Quaternion orientation(Ogre::Radian(capAngle), Ogre::Vector3::UNIT_X);
        float latitude = 0.0f;
        for (int ring = 0; ring < kRingsPerCap; ++ring)
        {
            AddCircle(centre + orientation * Ogre::Vector3(0.0f, 0.0f, radius * std::sin(latitude)),
                      radius * std::cos(latitude), orientation, colour);
            latitude += kRingStep;
        }
    }
}
