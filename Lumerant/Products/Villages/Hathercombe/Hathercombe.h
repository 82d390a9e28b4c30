#pragma once

#include "Villages/Base/VillageBase.h"

// The harbour village: the village order on "hathercombe.SSS", with an unlit
// backdrop, lamp glass that adds its light, and two yachts ("Yacht01",
// "Yacht02") that rock and drift on the water by noise, tuned below "Yacht".
// Set-up on the load thread.
class Hathercombe : public VillageBase
{
public:
    Hathercombe();

    bool createScene() override;
    bool InitScene() override;

protected:
    void InitYachts();
};
