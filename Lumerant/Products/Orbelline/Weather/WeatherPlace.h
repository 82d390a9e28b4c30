#pragma once

#include "Orbelline/Captions/CaptionHandle.h"

#include <OgreVector.h>

#include <cstdint>

namespace Orbelline3D
{
// Where an icon lies in its icon batch: the mesh and the icon within it.
struct WeatherIconHandle
{
    int32_t mesh = 0;
    int32_t index = 0;
};

// One place of the weather layer, tied to a city or station of the globe.
// The globe scene makes it; the objects group that shows it writes where and
// how it shows in this frame; the layer writes what the feed says of it.
struct WeatherPlace
{
    // What the icon shows (CWeatherImages); 0 until a reading was applied.
    int32_t iconCode = 0;
    // Degrees Celsius, the reading truncated toward zero.
    int32_t temperature = 0;
    // The label's anchor in caption-batch pixels.
    float anchor[2] = {0.0f, 0.0f};
    float alpha = 0.0f;
    // The label's caption scale over 122.
    float scale = 0.0f;
    bool captionOnTheLeft = false;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    // The geoNames id the feed names the place by.
    int32_t weatherID = 0;
    // The layer's success count when its reading was applied; -1: never.
    int32_t generation = -1;
    // On the sunlit side at the last rebuild.
    bool day = false;
    WeatherIconHandle iconHandle;
    CaptionHandle captionHandle;
    // Which icon and caption batches (0, 1, 2) draw the place; 3 or more: none.
    uint64_t batchIndex = 0;
};
}
