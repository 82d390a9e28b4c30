#include "FrameContent.h"

#include <algorithm>

bool FrameContent::ShowsAPicture(const std::vector<uint8_t>& pixels)
{
    uint8_t lowest[3] = {255, 255, 255};
    uint8_t highest[3] = {0, 0, 0};
    for (size_t at = 0; at + 3 < pixels.size(); at += 4)
    {
        for (size_t channel = 0; channel < 3; ++channel)
        {
            lowest[channel] = std::min(lowest[channel], pixels[at + channel]);
            highest[channel] = std::max(highest[channel], pixels[at + channel]);
        }
    }
    for (size_t channel = 0; channel < 3; ++channel)
    {
        if (highest[channel] - lowest[channel] > kLeastSpread)
            return true;
    }
    return false;
}
