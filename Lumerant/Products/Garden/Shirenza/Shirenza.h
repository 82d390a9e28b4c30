#pragma once

#include "Garden/Garden/GardenBase.h"

// The Shirenza garden: pagodas by the pond under a sky that the values turn
// ("Skybox.RotationAngle", radians from the sky's pose as loaded).
class Shirenza : public Garden::GardenBase
{
public:
    bool InitScene() override;
};
