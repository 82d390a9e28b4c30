#pragma once

#include <OgreRenderOperation.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>

namespace Orbelline3D
{
// The buffers of a wide line of pointCount points in the indexed line format
// (LineVertex in stream 0, a texture coordinate along the line in stream 1,
// four vertices a point; 16-bit indices, four a point plus room for the
// joins of 501 further runs; a triangle strip), dynamic and write-only.
// The caller hands it to a CLineRenderable, which then owns the buffers.
void CreateLineRenderOperation(Ogre::RenderOperation& operation, uint64_t pointCount);

// The length of the arc of four steps of step degrees eastwards along the
// parallel of latitude (degrees) at radius, measured over its five points:
// what a caption of that extent covers on the globe.
float CreateCaptionArc(float step, const float& latitude, float radius);

// The globe point at latitude and longitude (degrees) and distance radius
// from the centre: north is +Z, longitude 0 lies towards -Y, 90 towards +X.
Ogre::Vector3 GlobePoint(float latitude, float longitude, float radius);

// Latitude and longitude (degrees, longitude in [0, 360)) of a point.
struct GlobeAngles
{
    float latitude = 0.0f;
    float longitude = 0.0f;
};
GlobeAngles AnglesOf(const Ogre::Vector3& point);

// A text's length in UTF-16 units, as the captions' letter spacing counts it.
size_t Utf16Length(const std::wstring& text);
}
