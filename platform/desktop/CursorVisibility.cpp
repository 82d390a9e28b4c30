#include "CursorVisibility.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

CursorVisibility::CursorVisibility(DesktopConnection& connection) : m_Connection(connection)
{
}

CursorVisibility::~CursorVisibility()
{
    Show();
}

CursorVisibility& CursorVisibility::Process()
{
    static CursorVisibility cursor;
    return cursor;
}

bool CursorVisibility::Hide()
{
    DesktopConnection::Locked locked(m_Connection);
    if (!locked.Get() || !m_Connection.HasXFixes())
        return false;
    if (!m_Hidden.exchange(true))
    {
        XFixesHideCursor(locked.Get(), locked.Root());
        XFlush(locked.Get());
    }
    return true;
}

bool CursorVisibility::Show()
{
    DesktopConnection::Locked locked(m_Connection);
    if (!locked.Get() || !m_Connection.HasXFixes())
        return false;
    if (m_Hidden.exchange(false))
    {
        XFixesShowCursor(locked.Get(), locked.Root());
        XFlush(locked.Get());
    }
    return true;
}
