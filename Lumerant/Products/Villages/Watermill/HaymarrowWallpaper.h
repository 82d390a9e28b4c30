#pragma once

#include "Villages/Watermill/Haymarrow.h"
#include "Villages/Watermill/WatermillWallpaper.h"

// The host of the watermill among the haymeadows: the scene as its
// constructor makes it. GUI thread.
class HaymarrowWallpaper : public WatermillWallpaper<Haymarrow>
{
public:
    using WatermillWallpaper::WatermillWallpaper;
};
