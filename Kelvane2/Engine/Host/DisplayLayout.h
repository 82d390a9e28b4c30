#pragma once

#include "DisplayInfo.h"

#include <array>
#include <cstddef>
#include <vector>

struct SpanDisplayRect;

// A rectangle in logical (dpi-scaled) units.
struct LogicalRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// One display in the span layout.
struct DisplayLayoutEntry
{
    enum Side
    {
        Above = 0,
        Right = 1,
        Below = 2,
        Left = 3,
    };

    DisplayRect rect;
    LogicalRect logical;
    float dpi = 96.0f;
    float scale = 1.0f;
    unsigned long sysWindow = 0;
    bool placed = false;
    std::array<DisplayLayoutEntry*, 4> neighbours{};
};

// Where each display sits in one picture spanning all displays: displays are
// chained to their neighbours starting from the first one, sized in logical
// units (pixels divided by the dpi scale), and the whole is moved so that the
// span starts at (0, 0).
class DisplayLayout
{
public:
    // Whole multiple of 96 dpi, halves up; never below 1.
    static float ScaleForDpi(float dpi);

    void AddDisplay(const DisplayRect& rect, float dpi, unsigned long sysWindow);
    void ComputeLayout();
    void ExpandNeighbours(size_t index);
    // All rects for selection 0 and 1, else only display selection - 2 (none when absent).
    std::vector<DisplayRect> GetRects(int selection) const;

    // The span and one record per placed display, in pixels with y measured
    // upwards from the span's bottom, as the span camera takes them.
    void GetSpanRecords(SpanDisplayRect& span, std::vector<SpanDisplayRect>& records) const;

    // Empties the layout (entries and span).
    void Clear();

    // Entries point at each other: the list must not reallocate once neighbours are set.
    std::vector<DisplayLayoutEntry> entries;
    LogicalRect span;

private:
    std::vector<size_t> m_PlacementOrder;
};
