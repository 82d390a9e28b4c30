#pragma once

#include "Villages/Watermill/Ruddermoor.h"
#include "Villages/Watermill/WatermillWallpaper.h"

// The host of the watermill on the moor ("Ruddermoor.SSS"). GUI thread.
class RuddermoorWallpaper : public WatermillWallpaper<Ruddermoor>
{
public:
    using WatermillWallpaper::WatermillWallpaper;

protected:
    Ruddermoor* MakeApplication() override
    {
        auto* mill = new Ruddermoor();
        mill->m_sceneFile = "Ruddermoor.SSS";
        mill->m_waterParticlesOneColour = true;
        return mill;
    }
};
