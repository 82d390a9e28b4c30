#pragma once

#include "DisplayInfo.h"

#include <cstdint>
#include <vector>

// One shown display window of a host as GetWindowDescriptions reports it: a
// still of its current frame and where it lies, so that a window can be put
// over it.
struct WindowDescription
{
    // The display's index in the host's display list and in the display-window list.
    int64_t displayIndex = 0;
    int32_t snapshotWidth = 0;
    int32_t snapshotHeight = 0;
    // The frame, row by row from the top, 4 bytes a pixel in the order R, G,
    // B and an unused byte; empty when the frame could not be read.
    std::vector<uint32_t> snapshotPixels;
    int32_t displayWidth = 0;
    int32_t displayHeight = 0;
    // The display relative to the top-left corner of all displays, and on the screen.
    DisplayRect relativeRect;
    DisplayRect screenRect;
    // The container of the display window that holds the scene now; 0 when none.
    unsigned long parentWindow = 0;
};
