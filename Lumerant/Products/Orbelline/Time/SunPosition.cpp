#include "Orbelline/Time/SunPosition.h"

#include "Common/Astronomy/AstronomicalSeries.h"
#include "Common/Effects/Astronomy/SunPosition.h"
#include "Orbelline/Time/TimeSettings.h"

#include <GeometryHelpers.h>

namespace Orbelline3D
{
namespace
{
const double kJ2000 = 2451545.0;
const double kDaysPerCentury = 36525.0;
}

void ComputeSunPosition(double extraDays, float& declination, float& subsolarLongitude)
{
    const ApparentSun sun = ComputeApparentSun(GetTimeSettings().GetJulianDate() + extraDays);
    declination = static_cast<float>(sun.declination);
    subsolarLongitude = static_cast<float>(sun.rightAscension - sun.siderealTime);
}

void GetEclipticNormal(Ogre::Vector3& normal)
{
    // The equinox's direction is fixed to the sidereal angle of J2000; the
    // plane tilts by the mean obliquity of the date (IAU 1976).
    const float theta = static_cast<float>(GreenwichSiderealTime(kJ2000, 0.0));
    const double T = (GetTimeSettings().GetJulianDate() - kJ2000) / kDaysPerCentury;
    float obliquity = static_cast<float>(23.43929111111111 - (0.013004166666666666 * T + 1.638888888888889e-7 * T * T -
                                                              5.036111111111111e-7 * T * T * T));

    float equator = 0.0f;
    float equinoxLongitude = -theta;
    float solsticeLongitude = 90.0f - theta;
    Ogre::Vector3 equinox;
    Ogre::Vector3 solstice;
    SphericalToCartesian(equinox, equator, equinoxLongitude, 1.0f);
    SphericalToCartesian(solstice, obliquity, solsticeLongitude, 1.0f);
    normal = equinox.crossProduct(solstice).normalisedCopy();
}
}
