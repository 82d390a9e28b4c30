#pragma once

#include <cstdint>
#include <string>

// An X window id (XID); 0 means none.
using DesktopWindowId = unsigned long;

// A rectangle in desktop (root window) pixels.
struct DesktopRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const DesktopRect& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    bool operator!=(const DesktopRect& other) const { return !(*this == other); }
};

// The overlap of two rectangles; empty (width or height 0) when they do not meet.
DesktopRect IntersectRects(const DesktopRect& a, const DesktopRect& b);

// One monitor as RandR lists it.
struct DesktopMonitor
{
    // The EDID monitor name, else the output's name, else the monitor's own name (UTF-8).
    std::string name;
    DesktopRect rect;
    // From the physical size; 96 when the size is unknown.
    float dpi = 96.0f;
    // Stays the same for one monitor while it exists (the monitor's name atom).
    uint64_t handle = 0;
    bool primary = false;
};
