#include "DesktopPresence.h"

#include "WallpaperParent.h"

#include <atomic>

namespace
{
std::atomic<DesktopPresence::Source> g_Source{nullptr};
}

bool DesktopPresence::WallpaperParentExists()
{
    const Source source = g_Source;
    return source ? source() : SystemSource();
}

void DesktopPresence::Replace(Source source)
{
    g_Source = source;
}

bool DesktopPresence::SystemSource()
{
    // Without an X display there is no parent.
    return WallpaperParent::Process().Find() != 0;
}
