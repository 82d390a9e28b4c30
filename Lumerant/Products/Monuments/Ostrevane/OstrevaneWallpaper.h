#pragma once

#include "Monuments/Base/MonumentsWallpaper.h"
#include "Monuments/Ostrevane/Ostrevane.h"

// The Ostrevane host: the monuments by day under the sun with its flare.
class OstrevaneWallpaper : public MonumentsWallpaper
{
public:
    using MonumentsWallpaper::MonumentsWallpaper;

protected:
    MonumentsBase* MakeApplication() override { return new Ostrevane(); }
};
