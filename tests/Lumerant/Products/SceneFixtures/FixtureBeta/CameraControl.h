#pragma once

namespace FixtureBeta3D
{
// The fixture scene's own camera control: same class name as the other
// fixture scene's, kept apart by the scene's namespace.
class CameraControl
{
public:
    int Speed() const;
};
}
