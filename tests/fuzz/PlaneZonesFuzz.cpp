// The planes' target zones file: "Z:" headers, a numbers line and a targets
// line per zone, TAB-separated. Any bytes give zones of finite numbers; a
// malformed zone keeps what was read before its fault.
#include "FuzzFolder.h"

#include <Orbelline/Planes/Dispatcher.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFolder::WithResourceFile("Zones.txt").Write("Zones.txt", data, size);
    for (const Orbelline3D::TargetZone& zone : Orbelline3D::CDispatcher::ReadTargetZones("Zones.txt"))
        if (!std::isfinite(zone.latitude) || !std::isfinite(zone.longitude) || !std::isfinite(zone.size))
            std::abort();
    return 0;
}
