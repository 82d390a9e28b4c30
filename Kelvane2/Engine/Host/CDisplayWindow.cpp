#include "CDisplayWindow.h"

#include <NativeWindowOps.h>
#include <WallpaperParent.h>

namespace
{
NativeWindowOps Ops()
{
    return NativeWindowOps(DesktopConnection::Process());
}

DesktopRect ToDesktopRect(const DisplayRect& rect)
{
    return DesktopRect{rect.x, rect.y, rect.width, rect.height};
}

// Windows of other clients inside ours go back to the root, hidden, so that
// destroying our window does not destroy them with it.
void DetachForeignChildren(NativeWindowOps& ops, unsigned long window)
{
    for (const DesktopWindowId child : ops.Children(window))
    {
        ops.Hide(child);
        ops.Reparent(child, 0);
    }
}
} // namespace

CDisplayWindow::CDisplayWindow(bool wallpaper) : m_IsScreensaverWindow(!wallpaper)
{
    CreateContainer();
    CreateChildren();
    AttachChildren();
}

CDisplayWindow::~CDisplayWindow()
{
    NativeWindowOps ops = Ops();
    for (const unsigned long window : {m_FadeWindow, m_RenderWindow})
    {
        if (!window)
            continue;
        DetachForeignChildren(ops, window);
        ops.Destroy(window);
    }
    ops.Destroy(m_Container);
}

void CDisplayWindow::CreateContainer()
{
    NativeWindowOps ops = Ops();
    NativeWindowOptions options;
    unsigned long parent = 0;
    if (m_IsScreensaverWindow)
    {
        options.overrideRedirect = true;
    }
    else
    {
        parent = WallpaperParent::Process().Find();
        // Directly on the root (no window manager) a window manager started
        // later must not frame it.
        options.overrideRedirect = WallpaperParent::Process().IsRoot();
    }
    m_Container = ops.Create(parent, std::string(), options);
}

void CDisplayWindow::CreateChildren()
{
    NativeWindowOps ops = Ops();
    m_RenderWindow = ops.Create(m_Container, "RW");
    NativeWindowOptions fade;
    fade.argbVisual = true;
    m_FadeWindow = ops.Create(m_Container, "FW", fade);
}

void CDisplayWindow::AttachChildren()
{
    NativeWindowOps ops = Ops();
    for (const unsigned long child : {m_RenderWindow, m_FadeWindow})
    {
        ops.Reparent(child, m_Container);
        ops.Place(child, DesktopRect{0, 0, m_Width, m_Height});
        ops.Show(child);
    }
    m_Visible = false;
    ops.Hide(m_Container);
}

void CDisplayWindow::EnsureContainer()
{
    NativeWindowOps ops = Ops();
    if (m_Container && ops.Exists(m_Container))
    {
        // A window manager that came or went changes the wallpaper parent.
        const unsigned long parent = m_IsScreensaverWindow ? 0 : WallpaperParent::Process().Find();
        if (parent && ops.Parent(m_Container) != parent)
        {
            ops.Reparent(m_Container, parent, m_Rect.x, m_Rect.y);
            if (m_Visible)
                Show();
        }
        return;
    }
    // X destroys the children with their parent.
    if (!ops.Exists(m_RenderWindow) || !ops.Exists(m_FadeWindow))
    {
        ops.Destroy(m_RenderWindow);
        ops.Destroy(m_FadeWindow);
        m_RenderWindow = m_FadeWindow = 0;
    }
    const bool visible = m_Visible;
    CreateContainer();
    if (!m_RenderWindow)
        CreateChildren();
    AttachChildren();
    SetRect(m_Rect);
    SetVisible(visible);
}

void CDisplayWindow::SetRect(const DisplayRect& rect)
{
    NativeWindowOps ops = Ops();
    m_Rect = rect;
    ops.Place(m_Container, ToDesktopRect(rect));
    const DesktopRect inner{0, 0, rect.width, rect.height};
    ops.Place(m_RenderWindow, inner);
    ops.Place(m_FadeWindow, inner);
    m_Width = rect.width;
    m_Height = rect.height;
}

void CDisplayWindow::AdoptChild(unsigned long nativeWindow)
{
    if (!nativeWindow)
        return;
    NativeWindowOps ops = Ops();
    ops.Reparent(nativeWindow, m_RenderWindow);
    ops.Place(nativeWindow, DesktopRect{0, 0, m_Width, m_Height});
    ops.StackBelow(m_FadeWindow, m_RenderWindow);
}

void CDisplayWindow::Show()
{
    NativeWindowOps ops = Ops();
    m_Visible = true;
    ops.Show(m_Container);
    if (m_IsScreensaverWindow)
    {
        ops.Raise(m_Container);
        ops.Focus(m_Container);
    }
    else
    {
        ops.Lower(m_Container);
    }
    ops.Sync();
}

void CDisplayWindow::SetVisible(bool visible)
{
    if (visible)
    {
        Show();
        return;
    }
    m_Visible = false;
    NativeWindowOps ops = Ops();
    ops.Hide(m_Container);
    ops.Sync();
}
