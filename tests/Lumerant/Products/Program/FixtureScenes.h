#pragma once

#include "FixtureAlpha/FixtureAlpha/FixtureAlphaWallpaper.h"

#include <WallpaperFactory.h>

// The fixture families' rows of the wallpaper factory, written as a family's
// row in WallpaperFactory::InitClassMap is; the tests and programs that run
// the fixtures register them.
inline void RegisterFixtureScenes()
{
    WallpaperFactory::Register("FixtureAlphaWallpaper",
                               WallpaperFactory::NamedCreator<FixtureAlphaWallpaper>("Fixture Alpha"));
}
