// The globe's precomputed time zones ("timezones.bin"), as the time-zone
// layer reads it: any bytes are read whole or refused; a file read is one
// whose pick triangles name only vertices they have.
#include <Orbelline/TimeZones/TimeZone.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<Ogre::Vector3> border;
    std::vector<std::unique_ptr<Orbelline3D::CTimeZone>> zones;
    try
    {
        Orbelline3D::ReadTimeZoneFile(data, size, "timezones.bin", border, zones);
    }
    catch (const std::exception&)
    {
        return 0;
    }
    for (const auto& zone : zones)
        for (const auto& object : zone->pickObjects)
            for (uint16_t index : object->GetIndices())
                if (index >= object->GetLocalVertices().size())
                    std::abort();
    return 0;
}
