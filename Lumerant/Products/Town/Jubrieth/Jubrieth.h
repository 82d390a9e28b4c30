#pragma once

#include "Town/Scene/TownBase.h"

// The seaside town: the town base over its five scene files, without units,
// a sky of its own or the town camera control (the family's plain camera
// control takes its cameras).
class Jubrieth : public Town3D::TownBase
{
public:
    Jubrieth();
    ~Jubrieth() override;

    void InitCameras() override;
};
