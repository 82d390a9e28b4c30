#include "CollisionLeft/CameraControl.h"

int CameraControl::Speed() const
{
    return 1;
}
