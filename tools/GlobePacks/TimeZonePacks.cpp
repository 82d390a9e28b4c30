#include "TimeZonePacks.h"

#include <SceneFileBuilder.h>
#include <ShapeMesh.h>
#include <TimeZoneKit.h>

#include <cmath>

namespace TimeZonePacks
{
namespace
{
ShapeMesh::Vec Normalised(const ShapeMesh::Vec& v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

// The ring's points in order (the fallback reads them as the border), and
// the fan over them facing away from the globe's centre.
ShapeMesh ZoneMesh(const std::vector<TimeZoneKit::Vec>& ring)
{
    ShapeMesh mesh;
    for (const TimeZoneKit::Vec& point : ring)
        mesh.AddVertex(point, Normalised(point), 0.0f, 0.0f);
    const std::vector<uint32_t> fan = TimeZoneKit::FanIndices(ring.size());
    for (size_t i = 0; i + 2 < fan.size(); i += 3)
        mesh.AddTriangle(fan[i], fan[i + 1], fan[i + 2], Normalised(ring[fan[i + 1]]));
    return mesh;
}
}

bool Write(const std::string& folder)
{
    SceneFileBuilder builder;
    std::vector<TimeZoneKit::Zone> zones = TimeZoneKit::Zones();
    for (TimeZoneKit::Zone& zone : TimeZoneKit::SceneFileOnlyZones())
        zones.push_back(std::move(zone));
    for (const TimeZoneKit::Zone& zone : zones)
        ZoneMesh(zone.ring).AddTo(builder, zone.entityName, "TimeZoneHelper");
    return builder.Write(folder + "/timezones.SSS");
}
}
