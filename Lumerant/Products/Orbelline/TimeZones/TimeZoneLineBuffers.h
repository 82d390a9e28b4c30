#pragma once

#include <OgreRenderOperation.h>

#include <cstddef>

namespace Orbelline3D
{
// The most points a time-zone line takes: four vertices a point must stay
// within the reach of 16-bit indices.
constexpr size_t kMaxTimeZoneLinePoints = 16384;

// Fresh buffers for a wide line of n points (none for 0): four vertices a
// point in two static streams (LineVertex; the texture coordinates along
// the line), a triangle strip of 4n + 10002 16-bit indices.
Ogre::RenderOperation PrepareLineBuffers(size_t n);
}
