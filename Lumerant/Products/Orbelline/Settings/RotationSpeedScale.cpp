#include "Orbelline/Settings/RotationSpeedScale.h"

int RotationSpeedPosition(float speed)
{
    return static_cast<int>(speed * 1000.0f);
}

float RotationSpeedValue(int position)
{
    return static_cast<float>(position) * 0.001f;
}
