#include "FixtureAlpha/CameraControl.h"

namespace FixtureAlpha3D
{
int CameraControl::Speed() const
{
    return 1;
}
}
