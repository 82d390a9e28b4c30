#include "FaderPicture.h"

#include <WindowDescription.h>

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

QImage FaderPicture::Still(const WindowDescription& description)
{
    const int width = description.snapshotWidth;
    const int height = description.snapshotHeight;
    if (width <= 0 || height <= 0 ||
        description.snapshotPixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return QImage();
    const QImage view(reinterpret_cast<const uchar*>(description.snapshotPixels.data()), width, height, width * 4,
                      QImage::Format_RGBX8888);
    return view.convertToFormat(QImage::Format_RGB32);
}

QString FaderPicture::LogoFile(const QString& languageCode)
{
    return QStringLiteral("Images/loading_logo_%1_2x.png").arg(languageCode);
}

QRect FaderPicture::LogoRect(const QSize& picture, const QSize& logo)
{
    const double scale = std::min(picture.height() / 2160.0, picture.width() / 3840.0);
    const int width = static_cast<int>(logo.width() * scale);
    const int height = static_cast<int>(logo.height() * scale);
    const int x = static_cast<int>(std::ceil((picture.width() - width) / 2.0));
    const int y = static_cast<int>(std::ceil((picture.height() - height) / 2.0));
    return QRect(x, y, width, height);
}

QImage FaderPicture::Blur(const QImage& image)
{
    QGraphicsScene scene;
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(image));
    auto* blur = new QGraphicsBlurEffect();
    blur->setBlurRadius(16);
    blur->setBlurHints(QGraphicsBlurEffect::PerformanceHint);
    item->setGraphicsEffect(blur);
    scene.addItem(item);
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    scene.render(&painter, QRectF(), QRectF(0, 0, image.width(), image.height()));
    return result;
}

QImage FaderPicture::Make(const WindowDescription& description, const QString& logoFile)
{
    const QImage still = Still(description);
    if (still.isNull())
        return QImage();
    QImage picture = Blur(still);
    const QImage logo(logoFile);
    if (!logo.isNull())
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(LogoRect(picture.size(), logo.size()), logo);
    }
    return picture;
}
