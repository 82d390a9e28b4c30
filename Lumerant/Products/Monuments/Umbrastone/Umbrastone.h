#pragma once

#include "Monuments/Duskaran/Duskaran.h"

// The night of Duskaran on its own pack, its sky on the wall clock (the sky
// clock runs at "TimeSpeed" 1 whatever the values say) and its moon drawn
// after the sky box (group 40).
class Umbrastone : public Duskaran
{
public:
    Umbrastone()
        : Duskaran("umbrastone.SSS")
    {
    }

    bool InitScene() override;

    static constexpr Ogre::uint8 kMoonQueue = 40;
};
