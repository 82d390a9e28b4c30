#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

struct WindowDescription;

// The picture a fader window shows: the scene's last frame, blurred, with the
// loading logo in the middle. GUI thread (it draws through Qt's graphics view).
class FaderPicture
{
public:
    // From the description's still and the logo file (no logo when it does
    // not load); a null image when the still is empty.
    static QImage Make(const WindowDescription& description, const QString& logoFile);
    // The description's still as an image; null when it is empty.
    static QImage Still(const WindowDescription& description);
    // The logo file of the interface language, relative to the working folder.
    static QString LogoFile(const QString& languageCode);
    // Where the logo goes on a picture: its size scaled by
    // min(height / 2160, width / 3840), each side truncated, centred with the
    // offsets rounded up.
    static QRect LogoRect(const QSize& picture, const QSize& logo);
    // A blur of radius 16 (performance quality) into an image of the same
    // size, transparent where nothing was drawn.
    static QImage Blur(const QImage& image);
};
