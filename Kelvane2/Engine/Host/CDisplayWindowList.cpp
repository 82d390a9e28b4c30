#include "CDisplayWindowList.h"

void CDisplayWindowList::Resize(size_t n)
{
    if (entries.size() < n)
        entries.resize(n);
}

void CDisplayWindowList::SetScreensaverMode(bool screensaverMode)
{
    m_ScreensaverMode = screensaverMode;
}

void CDisplayWindowList::SetActive(size_t index, bool active)
{
    Resize(index + 1);
    entries[index].active = active;
}

CDisplayWindowList* WMWindow::Instance()
{
    static CDisplayWindowList list;
    return &list;
}
