#pragma once

#include <cstdint>
#include <string>

// A rectangle in desktop pixels.
struct DisplayRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const DisplayRect& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    bool operator!=(const DisplayRect& other) const { return !(*this == other); }
};

// One display as the host lists it.
struct DisplayInfo
{
    std::wstring name;
    DisplayRect rect;
    float dpi = 96.0f;
    // Identifies the display to the platform (here its index).
    uint64_t systemHandle = 0;
};

// A display name given in UTF-8 (a malformed sequence ends the text).
std::wstring Utf8ToWide(const std::string& text);
