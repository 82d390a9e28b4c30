#pragma once

namespace Orbelline3D
{
class COrbellineCameraManager;
class CStarrySky;
class CSun;

// The sun of the display about to be drawn (display key -1 without span
// mode): its visibility with the sky's moon as the sphere that may cover it,
// then its flares at that visibility unless they or the sun are off. The
// sky may be null.
void UpdateSunForDisplay(CSun& sun, COrbellineCameraManager& cameras, CStarrySky* sky, int displayKey);
}
