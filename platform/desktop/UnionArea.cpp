#include "UnionArea.h"

#include <algorithm>
#include <utility>

float UnionArea(const std::vector<DesktopRect>& rects)
{
    std::vector<long long> edges;
    edges.reserve(rects.size() * 2);
    for (const DesktopRect& rect : rects)
    {
        if (rect.IsEmpty())
            continue;
        edges.push_back(rect.x);
        edges.push_back(static_cast<long long>(rect.x) + rect.width);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // Per vertical slab between two neighbouring x edges: the merged length
    // of the y intervals of the rectangles that span it.
    long long area = 0;
    std::vector<std::pair<long long, long long>> spans;
    for (size_t i = 0; i + 1 < edges.size(); ++i)
    {
        const long long left = edges[i];
        const long long right = edges[i + 1];
        spans.clear();
        for (const DesktopRect& rect : rects)
        {
            if (!rect.IsEmpty() && rect.x <= left && static_cast<long long>(rect.x) + rect.width >= right)
                spans.emplace_back(rect.y, static_cast<long long>(rect.y) + rect.height);
        }
        std::sort(spans.begin(), spans.end());
        long long covered = 0;
        long long top = 0;
        long long bottom = 0;
        bool open = false;
        for (const auto& span : spans)
        {
            if (open && span.first <= bottom)
            {
                bottom = std::max(bottom, span.second);
                continue;
            }
            if (open)
                covered += bottom - top;
            top = span.first;
            bottom = span.second;
            open = true;
        }
        if (open)
            covered += bottom - top;
        area += covered * (right - left);
    }
    return static_cast<float>(area);
}
