#include "RandomGenerators.h"

#include <cmath>
#include <random>

namespace
{
SharedRandomEngine::result_type DeviceSeed()
{
    std::random_device device;
    return device();
}
}

SharedRandomEngine& SharedRandom()
{
    static SharedRandomEngine engine;
    return engine;
}

SharedRandomEngine& CameraInteractionRandom()
{
    static SharedRandomEngine engine(DeviceSeed());
    return engine;
}

SharedRandomEngine& TownTrafficRandom()
{
    static SharedRandomEngine engine(DeviceSeed());
    return engine;
}

SharedRandomEngine& HeadRotationRandom()
{
    static SharedRandomEngine engine(DeviceSeed());
    return engine;
}

float RandomFloat(float a, float b)
{
    const float unit = static_cast<float>(SharedRandom()() >> 8) * 5.9604645e-8f;
    return unit * (b - a) + a;
}

int RandomInt(int a, int b)
{
    std::uniform_int_distribution<int> distribution(a, b);
    return distribution(SharedRandom());
}

float RandomGaussian()
{
    // The small offset keeps the logarithm finite for a first draw of 0.
    const float u1 = static_cast<float>(SharedRandom()() >> 8) * 5.9592722e-8f + 0.0001f;
    const float angle = static_cast<float>(SharedRandom()() >> 8) * 3.7450704e-7f;
    return std::sqrt(-2.0f * std::log(u1)) * std::cos(angle);
}
