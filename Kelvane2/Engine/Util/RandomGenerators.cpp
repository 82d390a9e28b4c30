#include "RandomGenerators.h"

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
