// The map package's vector files as the kit writers read them: any bytes are
// read whole or refused, and what is read lies on the globe.
#include <Pn2File.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try
    {
        for (const EarthData::Pn2Feature& feature : EarthData::Pn2File::Parse(data, size, "fuzz"))
            for (const EarthData::Pn2Shape& shape : feature.shapes)
                for (const EarthData::GeoPoint& point : shape.points)
                    if (point.latitude < -92.0 || point.latitude > 92.0 || point.longitude < -182.0 ||
                        point.longitude > 182.0)
                        std::abort();
    }
    catch (const std::runtime_error&)
    {
    }
    return 0;
}
