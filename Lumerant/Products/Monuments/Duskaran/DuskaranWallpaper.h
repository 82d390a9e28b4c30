#pragma once

#include "Monuments/Base/MonumentsWallpaper.h"
#include "Monuments/Duskaran/Duskaran.h"

// The Duskaran host: the monuments under the starry sky.
class DuskaranWallpaper : public MonumentsWallpaper
{
public:
    using MonumentsWallpaper::MonumentsWallpaper;

protected:
    MonumentsBase* MakeApplication() override { return new Duskaran(); }
};
