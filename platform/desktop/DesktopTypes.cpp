#include "DesktopTypes.h"

#include <algorithm>

DesktopRect IntersectRects(const DesktopRect& a, const DesktopRect& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return DesktopRect();
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    // 64-bit edges: x + width may pass INT_MAX for windows far off screen.
    const long long right = std::min(static_cast<long long>(a.x) + a.width, static_cast<long long>(b.x) + b.width);
    const long long bottom = std::min(static_cast<long long>(a.y) + a.height, static_cast<long long>(b.y) + b.height);
    if (right <= left || bottom <= top)
        return DesktopRect();
    return DesktopRect{left, top, static_cast<int>(right - left), static_cast<int>(bottom - top)};
}
