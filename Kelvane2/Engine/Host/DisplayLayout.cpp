#include "DisplayLayout.h"

#include <SpanModeCameraControl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
int Right(const DisplayRect& r)
{
    return r.x + r.width;
}

int Bottom(const DisplayRect& r)
{
    return r.y + r.height;
}

// b lies above a.
bool IsAdjacentAbove(const DisplayRect& a, const DisplayRect& b)
{
    return (Right(b) > a.x && b.x < Right(a) && Bottom(b) == a.y) ||
           (Bottom(b) < a.y && (b.x == a.x || Right(b) == Right(a)));
}

// b lies to the right of a.
bool IsAdjacentLeft(const DisplayRect& a, const DisplayRect& b)
{
    return (Bottom(b) > a.y && b.y < Bottom(a) && Right(a) == b.x) ||
           (Right(a) < b.x && (b.y == a.y || Bottom(b) == Bottom(a)));
}

// b lies below a.
bool IsAdjacentBelow(const DisplayRect& a, const DisplayRect& b)
{
    return (Right(b) > a.x && b.x < Right(a) && Bottom(a) == b.y) ||
           (Bottom(a) < b.y && (b.x == a.x || Right(b) == Right(a)));
}

// b lies to the left of a.
bool IsAdjacentRight(const DisplayRect& a, const DisplayRect& b)
{
    return (Bottom(b) > a.y && b.y < Bottom(a) && Right(b) == a.x) ||
           (Right(b) < a.x && (b.y == a.y || Bottom(b) == Bottom(a)));
}

// Indexed by neighbour slot: above, right, below, left.
bool (*const kAdjacencyTests[4])(const DisplayRect&, const DisplayRect&) = {IsAdjacentAbove, IsAdjacentLeft,
                                                                               IsAdjacentBelow, IsAdjacentRight};

int SharedEdgeLength(const DisplayRect& a, const DisplayRect& b)
{
    if (a.y == Bottom(b) || Bottom(a) == b.y)
        return std::max(0, std::min(Right(a), Right(b)) - std::max(a.x, b.x));
    if (Right(a) == b.x || a.x == Right(b))
        return std::max(0, std::min(Bottom(a), Bottom(b)) - std::max(a.y, b.y));
    return 0;
}

float AspectOf(float width, float height)
{
    return height > std::numeric_limits<float>::epsilon() ? width / height : 1.0f;
}
}

float DisplayLayout::ScaleForDpi(float dpi)
{
    // Below 48 dpi the rounding gives 0, which would make the logical size infinite.
    return std::max(1.0f, std::floor(dpi / 96.0f + 0.5f));
}

void DisplayLayout::AddDisplay(const DisplayRect& rect, float dpi, unsigned long sysWindow)
{
    DisplayLayoutEntry entry;
    entry.rect = rect;
    entry.dpi = dpi;
    entry.scale = ScaleForDpi(dpi);
    entry.logical = LogicalRect{0.0f, 0.0f, rect.width / entry.scale, rect.height / entry.scale};
    entry.sysWindow = sysWindow;
    entry.placed = entries.empty();
    entries.push_back(entry);
}

void DisplayLayout::ExpandNeighbours(size_t index)
{
    DisplayLayoutEntry& expanded = entries[index];
    for (size_t side = 0; side < 4; ++side)
    {
        DisplayLayoutEntry* best = nullptr;
        int bestEdge = -1;
        for (size_t j = 0; j < entries.size(); ++j)
        {
            DisplayLayoutEntry& candidate = entries[j];
            if (j == index || candidate.placed || !kAdjacencyTests[side](expanded.rect, candidate.rect))
                continue;
            const int edge = SharedEdgeLength(expanded.rect, candidate.rect);
            if (edge > bestEdge)
            {
                best = &candidate;
                bestEdge = edge;
            }
        }
        if (best)
        {
            expanded.neighbours[side] = best;
            best->placed = true;
            m_PlacementOrder.push_back(static_cast<size_t>(best - entries.data()));
        }
    }
}

void DisplayLayout::ComputeLayout()
{
    m_PlacementOrder.clear();
    std::vector<bool> expanded(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].placed)
            m_PlacementOrder.push_back(i);
    }

    // Expanding in index order alone misses a display whose only neighbour is
    // placed after it in the list; repeat until a pass places nothing new.
    bool progress = true;
    while (progress)
    {
        progress = false;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            if (entries[i].placed && !expanded[i])
            {
                expanded[i] = true;
                ExpandNeighbours(i);
                progress = true;
            }
        }
    }

    // A display is positioned by the one that placed it, so walk them in the
    // order they were placed.
    for (size_t index : m_PlacementOrder)
    {
        const DisplayLayoutEntry& e = entries[index];
        for (size_t side = 0; side < 4; ++side)
        {
            DisplayLayoutEntry* n = e.neighbours[side];
            if (!n)
                continue;
            switch (side)
            {
            case DisplayLayoutEntry::Above:
                n->logical.x = e.logical.x;
                n->logical.y = e.logical.y - n->logical.height;
                break;
            case DisplayLayoutEntry::Right:
                n->logical.x = e.logical.x + e.logical.width;
                n->logical.y = e.logical.y;
                break;
            case DisplayLayoutEntry::Below:
                n->logical.x = e.logical.x;
                n->logical.y = e.logical.y + e.logical.height;
                break;
            case DisplayLayoutEntry::Left:
                n->logical.x = e.logical.x - n->logical.width;
                n->logical.y = e.logical.y;
                break;
            }
        }
    }

    float left = span.x;
    float top = span.y;
    float right = span.x + span.width;
    float bottom = span.y + span.height;
    for (const DisplayLayoutEntry& e : entries)
    {
        if (!e.placed)
            continue;
        left = std::min(left, e.logical.x);
        top = std::min(top, e.logical.y);
        right = std::max(right, e.logical.x + e.logical.width);
        bottom = std::max(bottom, e.logical.y + e.logical.height);
    }
    span = LogicalRect{left, top, right - left, bottom - top};

    for (DisplayLayoutEntry& e : entries)
    {
        if (!e.placed)
            continue;
        e.logical.x -= span.x;
        e.logical.y -= span.y;
    }
    span.x = 0.0f;
    span.y = 0.0f;
}

std::vector<DisplayRect> DisplayLayout::GetRects(int selection) const
{
    std::vector<DisplayRect> rects;
    if (selection < 2)
    {
        for (const DisplayLayoutEntry& e : entries)
            rects.push_back(e.rect);
    }
    else if (static_cast<size_t>(selection - 2) < entries.size())
    {
        rects.push_back(entries[static_cast<size_t>(selection - 2)].rect);
    }
    return rects;
}

void DisplayLayout::GetSpanRecords(SpanDisplayRect& spanRecord, std::vector<SpanDisplayRect>& records) const
{
    records.clear();
    for (const DisplayLayoutEntry& e : entries)
    {
        if (!e.placed)
            continue;
        SpanDisplayRect record;
        record.x = e.logical.x;
        record.y = span.height - e.logical.y - e.logical.height;
        record.w = e.logical.width;
        record.h = e.logical.height;
        record.aspect = AspectOf(record.w, record.h);
        record.scale = e.scale;
        record.nativeWindow = e.sysWindow;
        records.push_back(record);
    }
    spanRecord = SpanDisplayRect();
    spanRecord.x = span.x;
    spanRecord.y = span.y;
    spanRecord.w = span.width;
    spanRecord.h = span.height;
    spanRecord.aspect = AspectOf(span.width, span.height);
}

void DisplayLayout::Clear()
{
    entries.clear();
    span = LogicalRect();
    m_PlacementOrder.clear();
}
