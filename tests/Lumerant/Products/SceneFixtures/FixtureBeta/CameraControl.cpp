#include "FixtureBeta/CameraControl.h"

namespace FixtureBeta
{
int CameraControl::Speed() const
{
    return 2;
}
}
