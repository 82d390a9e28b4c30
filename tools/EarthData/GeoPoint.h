#pragma once

namespace EarthData
{
// A place on the Earth in degrees: longitude east of Greenwich (-180..180),
// latitude north of the equator (-90..90).
struct GeoPoint
{
    double longitude;
    double latitude;
};
}
