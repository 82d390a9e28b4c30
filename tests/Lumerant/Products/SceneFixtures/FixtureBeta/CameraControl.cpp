#include "FixtureBeta/CameraControl.h"

namespace FixtureBeta3D
{
int CameraControl::Speed() const
{
    return 2;
}
}
