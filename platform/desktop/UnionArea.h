#pragma once

#include "DesktopTypes.h"

#include <vector>

// The area covered by the union of the rectangles (overlaps counted once,
// empty rectangles ignored). A sweep over the x edges, O(n^2 log n): stays
// cheap with many windows.
float UnionArea(const std::vector<DesktopRect>& rects);
