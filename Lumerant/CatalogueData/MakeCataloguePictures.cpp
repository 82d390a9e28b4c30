// Draws the placeholder pictures that the catalogue names: for every entry
// its image, thumbnail and badge, and the scene list's play badge, into the
// pictures folder given on the command line. Used by the build; the pictures are not kept in the sources.

#include "PictureFiles.h"
#include "PlistReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QTextStream>
#include <QXmlStreamReader>

namespace
{
QColor ColorOf(const QString& name, int part)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    return QColor::fromHsv(static_cast<unsigned char>(hash[part]) * 359 / 255, 140, 120 + part * 30);
}

QImage Scene(const QString& name, const QString& title, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, ColorOf(name, 0));
    gradient.setColorAt(1, ColorOf(name, 1));
    painter.fillRect(image.rect(), gradient);
    QFont font = painter.font();
    font.setPixelSize(size.height() / 8);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap, title);
    return image;
}

QImage Badge(const QString& name)
{
    QImage image(QSize(64, 64), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(ColorOf(name, 2));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(image.rect().adjusted(4, 4, -4, -4));
    return image;
}

// The mark of the running scene in the scene list, drawn over its badge.
QImage PlayBadge()
{
    QImage image(QSize(64, 64), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(23, 179, 133));
    painter.drawEllipse(image.rect().adjusted(4, 4, -4, -4));
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({QPointF(25, 18), QPointF(48, 32), QPointF(25, 46)}));
    return image;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3)
    {
        QTextStream(stderr) << "usage: MakeCataloguePictures <Wallpapers.plist> <pictures folder>\n";
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        QTextStream(stderr) << "Can't open " << file.fileName() << "\n";
        return 1;
    }
    QXmlStreamReader xml(&file);
    PlistReader reader;
    if (!reader.Read(xml) || !reader.IsRootArray())
    {
        QTextStream(stderr) << "Can't read " << file.fileName() << ": " << reader.Error() << "\n";
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    for (const QVariant& value : reader.Root().toList())
    {
        const QVariantHash entry = value.toHash();
        const QString title = entry.value(QStringLiteral("name")).toString();
        const QString image = entry.value(QStringLiteral("image")).toString();
        const QString thumbnail = entry.value(QStringLiteral("thumbnail")).toString();
        const QString badge = entry.value(QStringLiteral("badge")).toString();
        if (!image.isEmpty() && !SavePicture(Scene(image, title, QSize(760, 428)), folder.filePath(image + ".jpg")))
            return 1;
        if (!thumbnail.isEmpty() &&
            !SavePicture(Scene(thumbnail, title, QSize(400, 226)), folder.filePath(thumbnail + "@2x.jpg")))
            return 1;
        if (!badge.isEmpty() && !SavePicture(Badge(badge), folder.filePath(badge + "@2x.png")))
            return 1;
    }
    return SavePicture(PlayBadge(), folder.filePath(QStringLiteral("Badge_Play@2x.png"))) ? 0 : 1;
}
