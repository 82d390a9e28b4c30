#include "TimeZonePacks.h"

#include <TimeZoneKit.h>

namespace TimeZonePacks
{
bool Write(const std::string& folder)
{
    std::vector<TimeZoneKit::Zone> zones = TimeZoneKit::Zones();
    for (TimeZoneKit::Zone& zone : TimeZoneKit::SceneFileOnlyZones())
        zones.push_back(std::move(zone));
    return TimeZoneKit::WriteSceneFile(folder + "/timezones.SSS", zones);
}
}
