#pragma once

namespace Orbelline3D
{
// What the weather feed last said of one place.
struct WeatherReading
{
    // Degrees Celsius.
    float temperature = 0.0f;
    // Percent of the sky.
    float cloudiness = 0.0f;
    bool flagA = false;
    bool flagB = false;
    bool flagC = false;
};
}
