// Draws the Chronelle photo dialog's compiled-in pictures:
// ChronellePhotoPictures <folder> writes "photo.jpg", the default picture (a
// portrait silhouette in a warm vignette), and "photo-mask.png", the pendant's
// frame laid over the preview (opaque outside a round window). Used by the
// build; the pictures are not kept in the sources.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

namespace
{
constexpr int kSide = 512;

QImage DefaultPicture()
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient light(QPointF(kSide * 0.5, kSide * 0.4), kSide * 0.7);
    light.setColorAt(0.0, QColor(236, 206, 150));
    light.setColorAt(1.0, QColor(120, 78, 40));
    painter.fillRect(image.rect(), light);
    // Head and shoulders.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 44, 28));
    painter.drawEllipse(QPointF(kSide * 0.5, kSide * 0.38), kSide * 0.15, kSide * 0.19);
    QPainterPath shoulders;
    shoulders.moveTo(kSide * 0.12, kSide);
    shoulders.cubicTo(kSide * 0.15, kSide * 0.62, kSide * 0.85, kSide * 0.62, kSide * 0.88, kSide);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    return image;
}

QImage FrameMask()
{
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRect(0, 0, kSide, kSide);
    frame.addEllipse(QPointF(kSide * 0.5, kSide * 0.5), kSide * 0.44, kSide * 0.44);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40, 230));
    painter.drawPath(frame);
    // The pendant's gold rim.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(212, 175, 90), kSide * 0.025));
    painter.drawEllipse(QPointF(kSide * 0.5, kSide * 0.5), kSide * 0.45, kSide * 0.45);
    return image;
}

bool Save(const QImage& image, const QDir& folder, const char* name)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (image.save(path))
        return true;
    QTextStream(stderr) << "Can't write " << path << "\n";
    return false;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2)
    {
        QTextStream(stderr) << "usage: ChronellePhotoPictures <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    return Save(DefaultPicture(), folder, "photo.jpg") && Save(FrameMask(), folder, "photo-mask.png") ? 0 : 1;
}
