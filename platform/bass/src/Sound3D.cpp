#include "Sound3D.h"

#include <cmath>

namespace bass
{
namespace
{
bool ValidAngle(int angle)
{
    return angle < 0 || angle <= 360;
}
}

bool Sound3D::SetAttributes(int newMode, float min, float max, int iangle, int oangle, float outvol)
{
    if (newMode > BASS_3DMODE_OFF || std::isnan(min) || std::isnan(max) || std::isnan(outvol) || !ValidAngle(iangle) ||
        !ValidAngle(oangle) || outvol > 1.0f)
        return false;
    const float newMin = min > 0.0f ? min : minDistance;
    const float newMax = max > 0.0f ? max : maxDistance;
    if (newMax < newMin)
        return false;
    if (newMode >= 0)
        mode = newMode;
    minDistance = newMin;
    maxDistance = newMax;
    if (iangle >= 0)
        insideAngle = iangle;
    if (oangle >= 0)
        outsideAngle = oangle;
    if (outvol >= 0.0f)
        outsideVolume = outvol;
    return true;
}
}
