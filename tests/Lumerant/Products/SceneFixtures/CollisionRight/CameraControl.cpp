#include "CollisionRight/CameraControl.h"

int CameraControl::Speed() const
{
    return 2;
}
