#pragma once

#include "Monuments/Base/MonumentsWallpaper.h"
#include "Monuments/Solavine/Solavine.h"

// The Solavine host: the monuments in their plain light.
class SolavineWallpaper : public MonumentsWallpaper
{
public:
    using MonumentsWallpaper::MonumentsWallpaper;

protected:
    MonumentsBase* MakeApplication() override { return new Solavine(); }
};
