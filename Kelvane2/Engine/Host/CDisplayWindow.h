#pragma once

#include "DisplayInfo.h"

// One native window stack of a display: a container, a render child ("RW")
// that holds the scene's SDL window and a fade child ("FW") for the fader
// windows. The wallpaper display window's container lives in the wallpaper
// parent (kept below everything); the screen-saver one is an
// override-redirect window above all others.
class CDisplayWindow
{
public:
    explicit CDisplayWindow(bool wallpaper);
    ~CDisplayWindow();
    CDisplayWindow(const CDisplayWindow&) = delete;
    CDisplayWindow& operator=(const CDisplayWindow&) = delete;

    // Makes a new container (and children) when the old one is gone, at the
    // old rectangle and visibility. Also called on the power manager's thread.
    void EnsureContainer();
    void SetRect(const DisplayRect& rect);
    // Makes the native window a child of the render child, at (0, 0) with the
    // children's size; the fade child goes directly after it in z-order.
    void AdoptChild(unsigned long nativeWindow);
    // Shows the container; a screen-saver window also goes on top and takes
    // the focus, a wallpaper window goes to the bottom.
    void Show();
    void SetVisible(bool visible);

    // X window ids, 0 when there is none (no display).
    unsigned long m_Container = 0;
    unsigned long m_FadeWindow = 0;
    unsigned long m_RenderWindow = 0;
    DisplayRect m_Rect;
    bool m_Visible = false;
    bool m_IsScreensaverWindow = false;
    // The size given to the children.
    int m_Width = 0;
    int m_Height = 0;

private:
    void CreateContainer();
    void CreateChildren();
    void AttachChildren();
};
