#pragma once

#include <SceneFileBuilder.h>

#include <array>
#include <string>
#include <vector>

// Pieces of the globe packs that stand or lie on the globe's surface.
namespace GlobeSurfaceShapes
{
struct LatLon
{
    float latitude, longitude;
};

// The frame whose x, y and z axes are the given ones, its origin at origin.
SceneFileBuilder::Matrix Frame(const std::array<float, 3>& x, const std::array<float, 3>& y,
                               const std::array<float, 3>& z, const std::array<float, 3>& origin);
// The frame of an object standing on the globe at a place and height above
// the surface: its x toward the east, y toward the north, z up out of the
// globe, its origin at the place.
SceneFileBuilder::Matrix SurfaceFrame(const LatLon& at, float height = 0.0f);

// A ribbon of the given width along the course, lying on the globe at the
// height and facing out of it, as a root node of the scene. Two texture sets:
// the first runs across it (u 0 to 1, v 0.5), the second across and along it
// in widths (so that stripes keep their shape on a long ribbon).
void AddRibbon(SceneFileBuilder& builder, const std::string& name, const std::string& material,
               const std::vector<LatLon>& course, float width, float height);
}
