// The weather feed's reply, as the layer reads it: a time-stamp line and
// TAB-separated place lines. Any bytes are read or rejected; whatever is
// taken over is a reading a weather can have.
#include <Orbelline/Weather/WeatherFeed.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::map<int32_t, Orbelline3D::WeatherReading> readings;
    Orbelline3D::ParseWeatherFeed(std::string_view(reinterpret_cast<const char*>(data), size), readings);
    for (const auto& [id, reading] : readings)
        if (id < 1 || !(reading.temperature >= -100.0f && reading.temperature <= 70.0f) ||
            !(reading.cloudiness >= 0.0f && reading.cloudiness <= 100.0f))
            std::abort();
    return 0;
}
