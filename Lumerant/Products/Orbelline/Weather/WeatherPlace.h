#pragma once

#include "Orbelline/Captions/CaptionHandle.h"

#include <cstdint>

namespace Orbelline3D
{
// One place of the weather layer, tied to an object of the globe. The
// objects groups write where and how it shows in this frame.
struct WeatherPlace
{
    float screenX = 0.0f;
    float screenY = 0.0f;
    float alpha = 0.0f;
    // The caption's scale over 122.
    float scale = 0.0f;
    bool flip = false;
    // Drawn only while it equals the layer's current index.
    int32_t index = 0;
    uint32_t iconEntry = 0;
    uint32_t iconItem = 0;
    CaptionHandle caption;
    // Which of the layer's place sets (icons and caption batch) it belongs to.
    int64_t setIndex = 0;
};
}
