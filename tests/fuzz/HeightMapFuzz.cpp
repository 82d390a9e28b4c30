// Height-map files ("GridHeightMap.bin", read from the resources or the
// cache folder): whatever the bytes, a file is taken whole or refused, and
// look-ups anywhere on the globe read only samples the file holds.
#include <Orbelline/Grid/HeightMap.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Orbelline3D::CHeightMap map;
    if (!map.Load(data, size, "GridHeightMap.bin"))
    {
        if (map.HasSamples())
            std::abort();
        return 0;
    }
    if (map.GetWidth() * map.GetHeightCount() * 4 + Orbelline3D::CHeightMap::kHeaderSize > size)
        std::abort();
    for (float latitude = -100.0f; latitude <= 100.0f; latitude += 7.3f)
        for (float longitude = -720.0f; longitude <= 720.0f; longitude += 11.9f)
            map.GetHeight(latitude, longitude);
    for (const float longitude : {359.999f, 360.0f, -0.0001f, 1e9f, -1e9f})
        map.GetHeight(90.0f, longitude);
    return 0;
}
