#include "Win32FaderWindow.h"

#include "FaderPicture.h"
#include "Settings.h"

#include <CDisplayWindowList.h>
#include <NativeWindowOps.h>

#include <QPainter>

#include <algorithm>
#include <limits>

namespace
{
// The picture as the window shows it, opaque: over black where the blur
// left it transparent.
QImage OverBlack(const QImage& picture)
{
    if (picture.isNull())
        return QImage();
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
    return opaque;
}
}

Win32FaderWindow::Win32FaderWindow(const WindowDescription& description)
    : FaderWindow(description)
    , m_Picture(OverBlack(
          FaderPicture::Make(description, FaderPicture::LogoFile(Settings::Instance()->GetLanguageSelection()))))
    , m_Backdrop(FaderPicture::Still(description))
{
    NativeWindowOptions options;
    options.overrideRedirect = true;
    m_Window = NativeWindowOps().Create(0, "LMFaderWindowClass", options);
    // Connected first, so it runs before whoever else hears of the fade's end.
    connect(this, &FaderWindow::AnimationFinished, this, &Win32FaderWindow::OnAnimationFinished);
}

Win32FaderWindow::~Win32FaderWindow()
{
    NativeWindowOps ops;
    ops.Destroy(m_Window);
    ops.Sync();
}

void Win32FaderWindow::Show(bool animated)
{
    if (!m_Opaque)
    {
        m_Alpha = animated ? 0.0f : 1.0f;
        NativeWindowOps ops;
        CDisplayWindow& display = CDisplayWindowList::Instance()->CurrentWindow(
            static_cast<size_t>(std::max<int64_t>(m_Description.displayIndex, 0)));
        ops.Reparent(m_Window, display.m_Container, 0, 0);
        ops.Place(m_Window, DesktopRect{0, 0, display.m_Width, display.m_Height});
        ops.StackAbove(m_Window, display.m_RenderWindow);
        SetOpacity();
        // An empty still shows nothing.
        if (!m_Picture.isNull())
            ops.Show(m_Window);
        ops.Sync();
        if (!animated)
            m_Opaque = true;
    }
    FaderWindow::Show(animated);
}

void Win32FaderWindow::SetBackdrop(const WindowDescription& description)
{
    const QImage still = FaderPicture::Still(description);
    if (!still.isNull())
        m_Backdrop = still;
}

void Win32FaderWindow::SetOpacity()
{
    if (m_Picture.isNull() || !m_Window)
        return;
    QImage frame(m_Picture.size(), QImage::Format_RGB32);
    QPainter painter(&frame);
    if (m_Backdrop.isNull())
        frame.fill(Qt::black);
    else
        painter.drawImage(frame.rect(), m_Backdrop);
    painter.setOpacity(m_Alpha);
    painter.drawImage(0, 0, m_Picture);
    painter.end();
    NativeWindowOps().SetBackgroundPicture(m_Window, frame.width(), frame.height(),
                                           reinterpret_cast<const uint32_t*>(frame.constBits()));
}

void Win32FaderWindow::OnAnimationFinished()
{
    if (m_Alpha >= std::numeric_limits<float>::epsilon())
        return;
    NativeWindowOps ops;
    ops.Hide(m_Window);
    ops.Reparent(m_Window, 0);
    ops.Sync();
}
