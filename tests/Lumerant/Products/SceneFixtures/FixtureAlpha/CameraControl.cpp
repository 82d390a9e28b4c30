#include "FixtureAlpha/CameraControl.h"

namespace FixtureAlpha
{
int CameraControl::Speed() const
{
    return 1;
}
}
