#pragma once

#include "DesktopConnection.h"
#include "DesktopTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// How a window made by the layer is created.
struct NativeWindowOptions
{
    // Not managed by a window manager (screen-saver container, wallpaper
    // container on the bare root window).
    bool overrideRedirect = false;
    // A 32-bit ARGB visual when the server has one (fade child), so that its
    // contents can be translucent under a compositor.
    bool argbVisual = false;
};

// The native window operations the display windows need. Every call takes
// the connection's lock and traps X errors: a window that vanished (an SDL
// window destroyed meanwhile) makes the call answer false instead of ending
// the process. With a closed connection every call does nothing.
class NativeWindowOps
{
public:
    explicit NativeWindowOps(DesktopConnection& connection = DesktopConnection::Process());

    // A black, unmapped window at (0, 0) with size 1x1 (X has no empty
    // windows) below parent (0 = root), titled (WM_NAME, _NET_WM_NAME) and
    // carrying this process's _NET_WM_PID. 0 on failure.
    DesktopWindowId Create(DesktopWindowId parent, const std::string& title,
                           const NativeWindowOptions& options = NativeWindowOptions());
    void Destroy(DesktopWindowId window);
    // Whether the window still exists.
    bool Exists(DesktopWindowId window);

    // Makes window a child of parent (0 = root) at (x, y).
    bool Reparent(DesktopWindowId window, DesktopWindowId parent, int x = 0, int y = 0);
    // Moves and resizes (sizes below 1 become 1; an X window cannot be empty).
    bool Place(DesktopWindowId window, const DesktopRect& rect);
    bool Show(DesktopWindowId window);
    bool Hide(DesktopWindowId window);
    // To the top / bottom of its siblings.
    bool Raise(DesktopWindowId window);
    bool Lower(DesktopWindowId window);
    // Directly below / above a sibling in stacking order.
    bool StackBelow(DesktopWindowId window, DesktopWindowId sibling);
    bool StackAbove(DesktopWindowId window, DesktopWindowId sibling);
    // Gives the keyboard focus (when the window is viewable).
    bool Focus(DesktopWindowId window);
    // _NET_WM_WINDOW_OPACITY (0 transparent .. 1 opaque; 1 removes the property).
    bool SetOpacity(DesktopWindowId window, float opacity);
    // A UTF-8 text property (UTF8_STRING) of the window, such as a toolkit
    // hint the window manager reads; false when the window is gone.
    bool SetTextProperty(DesktopWindowId window, const std::string& name, const std::string& value);
    // Empty when the window or the property is missing.
    std::string TextProperty(DesktopWindowId window, const std::string& name);
    // Repaints the window's background.
    void Clear(DesktopWindowId window);
    // Makes the picture (rows from the top, pixels 0x00RRGGBB) the window's
    // background from its top-left corner and repaints it: the server then
    // redraws it by itself whenever the window shows. False when the window
    // is gone or its visual is not a 32-bit-a-pixel TrueColor one.
    bool SetBackgroundPicture(DesktopWindowId window, int width, int height, const uint32_t* pixels);
    // Sends pending requests and waits until the server handled them.
    void Sync();

    // Queries (tests and the host).
    DesktopWindowId Parent(DesktopWindowId window);
    // Children from the bottom to the top of the stacking order.
    std::vector<DesktopWindowId> Children(DesktopWindowId window);
    // Position relative to the parent and size; empty when the window is gone.
    DesktopRect Geometry(DesktopWindowId window);
    // Position in root coordinates and size.
    DesktopRect RootGeometry(DesktopWindowId window);
    // Mapped (MapState != IsUnmapped).
    bool IsMapped(DesktopWindowId window);
    // Mapped with every ancestor mapped.
    bool IsOnScreen(DesktopWindowId window);
    bool IsOverrideRedirect(DesktopWindowId window);
    std::string Title(DesktopWindowId window);
    // The process (_NET_WM_PID) of the window that holds the keyboard focus,
    // or of its nearest ancestor that names one; 0 when none does.
    uint32_t FocusedWindowProcess();

private:
    DesktopConnection& m_Connection;
};
