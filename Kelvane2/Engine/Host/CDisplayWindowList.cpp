#include "CDisplayWindowList.h"

#include <NativeWindowOps.h>
#include <WallpaperParent.h>

void CDisplayWindowList::Resize(size_t n)
{
    while (entries.size() < n)
    {
        CDisplayWindowEntry entry;
        entry.wallpaperWindow = std::make_unique<CDisplayWindow>(true);
        entry.screensaverWindow = std::make_unique<CDisplayWindow>(false);
        entries.push_back(std::move(entry));
    }
}

void CDisplayWindowList::SetScreensaverMode(bool screensaverMode)
{
    m_ScreensaverMode = screensaverMode;
    for (CDisplayWindowEntry& entry : entries)
    {
        if (screensaverMode)
        {
            entry.screensaverWindow->AdoptChild(entry.heldWindow);
            if (entry.active)
                entry.screensaverWindow->Show();
        }
        else
        {
            if (entry.active)
                entry.wallpaperWindow->Show();
            entry.wallpaperWindow->AdoptChild(entry.heldWindow);
            entry.screensaverWindow->SetVisible(false);
        }
    }
}

void CDisplayWindowList::SetActive(size_t index, bool active)
{
    Resize(index + 1);
    CDisplayWindowEntry& entry = entries[index];
    entry.active = active;
    if (active)
    {
        entry.wallpaperWindow->Show();
        entry.screensaverWindow->SetVisible(m_ScreensaverMode);
    }
    else
    {
        entry.wallpaperWindow->SetVisible(false);
        entry.screensaverWindow->SetVisible(false);
    }
}

CDisplayWindow& CDisplayWindowList::CurrentWindow(size_t index)
{
    Resize(index + 1);
    CDisplayWindowEntry& entry = entries[index];
    return m_ScreensaverMode ? *entry.screensaverWindow : *entry.wallpaperWindow;
}

void CDisplayWindowList::Attach(size_t index, unsigned long nativeWindow)
{
    Resize(index + 1);
    if (entries[index].heldWindow == nativeWindow)
        return;
    entries[index].heldWindow = nativeWindow;
    CurrentWindow(index).AdoptChild(nativeWindow);
}

void CDisplayWindowList::Release(unsigned long nativeWindow)
{
    if (!nativeWindow)
        return;
    for (CDisplayWindowEntry& entry : entries)
    {
        if (entry.heldWindow == nativeWindow)
            entry.heldWindow = 0;
    }
    NativeWindowOps ops(DesktopConnection::Process());
    ops.Hide(nativeWindow);
    ops.Reparent(nativeWindow, 0);
    ops.Sync();
}

CDisplayWindowList* CDisplayWindowList::Instance()
{
    // The desktop objects the display windows use are made first, so that
    // they are destroyed after the list at exit.
    static WallpaperParent& parent = WallpaperParent::Process();
    static CDisplayWindowList list;
    (void)parent;
    return &list;
}
