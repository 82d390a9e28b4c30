#pragma once

// A camera control in the global namespace, as another fixture scene has
// one: the planted collision the duplicate-symbol check must find.
class CameraControl
{
public:
    int Speed() const;
};
