#pragma once

#include "Monuments/Base/MonumentsWallpaper.h"
#include "Monuments/Umbrastone/Umbrastone.h"

// The Umbrastone host: the monuments under the starry sky of the wall clock.
class UmbrastoneWallpaper : public MonumentsWallpaper
{
public:
    using MonumentsWallpaper::MonumentsWallpaper;

protected:
    MonumentsBase* MakeApplication() override { return new Umbrastone(); }
};
