#pragma once

#include "FaderWindow.h"

#include <DesktopTypes.h>

#include <QImage>

// A fader's window on the X desktop: while the fader is not transparent, a
// child of the display window that holds the scene, above the scene's render
// child, showing the fader picture blended by the fader's alpha with the
// scene under it. A child window is composited with its top-level window, so
// no compositor can blend it: the window paints the blend itself, with the
// still of the old scene while it fades in and with a still of the new scene
// (SetBackdrop) while it fades out. GUI thread.
class Win32FaderWindow : public FaderWindow
{
public:
    explicit Win32FaderWindow(const WindowDescription& description);
    ~Win32FaderWindow() override;

    void Show(bool animated) override;
    void SetBackdrop(const WindowDescription& description) override;

    DesktopWindowId GetWindow() const { return m_Window; }
    // The blurred still with the logo, over black; null for an empty still.
    const QImage& GetPicture() const { return m_Picture; }

protected:
    void SetOpacity() override;

private:
    // Once the fader is transparent, its window leaves the display window, hidden.
    void OnAnimationFinished();

    DesktopWindowId m_Window = 0;
    QImage m_Picture;
    // What the window blends the picture with.
    QImage m_Backdrop;
};
