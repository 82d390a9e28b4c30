#pragma once

#include <cstdint>
#include <vector>

// The whole screen of the test's X display ($DISPLAY), rows from the top,
// pixels 0x00RRGGBB; empty when the screen cannot be read.
std::vector<uint32_t> ScreenPixels(int& width, int& height);
// The pixel at the middle of that screen, 0x00RRGGBB; 0 when it cannot be read.
uint32_t MiddleScreenPixel();
