#pragma once

#include <string>

// The time-zone layer's fallback scene file "timezones.SSS": the kit's zones
// as entities named after them, each the zone's border ring with a fan of
// pick triangles over it.
namespace TimeZonePacks
{
bool Write(const std::string& folder);
}
