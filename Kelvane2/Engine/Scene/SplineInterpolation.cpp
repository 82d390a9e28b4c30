#include "SplineInterpolation.h"

// The weights are computed in double and the sums in float, so that results
// match other code that walks the same curves.
void HermiteInterpolate(Ogre::Vector3& out, const Ogre::Vector3& p0, const Ogre::Vector3& m0, const Ogre::Vector3& p1,
                        const Ogre::Vector3& m1, double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    const float h00 = static_cast<float>(2.0 * t3 - 3.0 * t2 + 1.0);
    const float h10 = static_cast<float>(t3 - 2.0 * t2 + t);
    const float h01 = static_cast<float>(3.0 * t2 - 2.0 * t3);
    const float h11 = static_cast<float>(t3 - t2);
    out = h00 * p0 + h10 * m0 + h01 * p1 + h11 * m1;
}

void CatmullRomInterpolate(Ogre::Vector3& out, const Ogre::Vector3& p0, const Ogre::Vector3& p1,
                           const Ogre::Vector3& p2, const Ogre::Vector3& p3, double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    const float w0 = static_cast<float>(2.0 * t2 - t3 - t);
    const float w1 = static_cast<float>(3.0 * t3 - 5.0 * t2 + 2.0);
    const float w2 = static_cast<float>(4.0 * t2 - 3.0 * t3 + t);
    const float w3 = static_cast<float>(t3 - t2);
    out = 0.5f * (w0 * p0 + w1 * p1 + w2 * p2 + w3 * p3);
}
