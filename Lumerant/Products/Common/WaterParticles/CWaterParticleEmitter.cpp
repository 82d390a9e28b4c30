#include "Common/WaterParticles/CWaterParticleEmitter.h"

#include <SplineInterpolation.h>

#include <algorithm>

void CWaterParticleEmitter::SplinePath::AddPoint(const Ogre::Vector3& point)
{
    points.push_back(point);
    segmentCount = static_cast<int>(points.size()) - 1;
}

void CWaterParticleEmitter::SplinePath::GetSplinePoint(int segment, float t, Ogre::Vector3& out) const
{
    if (segment < 0 || segment >= segmentCount)
        return;
    const int last = static_cast<int>(points.size()) - 1;
    CatmullRomInterpolate(out, points[std::max(segment - 1, 0)], points[segment], points[segment + 1],
                          points[std::min(segment + 2, last)], static_cast<double>(t));
}
