// Stages the pictures that the catalogue names into the pictures folder given
// on the command line: for every entry its image and thumbnail, copied from
// the pictures kept in the sources where there is one (taken from the running
// scene), else drawn as a card with the scene's name; its badge and the scene
// list's play badge are drawn. Used by the build.

#include "PictureFiles.h"
#include "PlistReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QTextStream>
#include <QXmlStreamReader>

#include <functional>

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

// The kept picture of that file name when there is one, else the card drawn
// now; false when the file cannot be written.
bool StagePicture(const QDir& kept, const QString& fileName, const std::function<QImage()>& card, const QDir& folder)
{
    const QString target = folder.filePath(fileName);
    const QFileInfo source(kept.filePath(fileName));
    if (!source.isFile())
        return SavePicture(card(), target);
    QFile::remove(target);
    if (QFile::copy(source.filePath(), target))
        return true;
    QTextStream(stderr) << "Can't copy " << source.filePath() << " to " << target << "\n";
    return false;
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
    if (argc != 4)
    {
        QTextStream(stderr) << "usage: MakeCataloguePictures <Wallpapers.plist> <kept pictures folder> <pictures folder>\n";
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
    const QDir kept(QString::fromLocal8Bit(argv[2]));
    const QDir folder(QString::fromLocal8Bit(argv[3]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    for (const QVariant& value : reader.Root().toList())
    {
        const QVariantHash entry = value.toHash();
        const QString title = entry.value(QStringLiteral("name")).toString();
        const QString image = entry.value(QStringLiteral("image")).toString();
        const QString thumbnail = entry.value(QStringLiteral("thumbnail")).toString();
        const QString badge = entry.value(QStringLiteral("badge")).toString();
        if (!image.isEmpty() &&
            !StagePicture(kept, image + ".jpg", [&] { return Scene(image, title, QSize(760, 428)); }, folder))
            return 1;
        if (!thumbnail.isEmpty() &&
            !StagePicture(kept, thumbnail + "@2x.jpg", [&] { return Scene(thumbnail, title, QSize(400, 226)); },
                          folder))
            return 1;
        if (!badge.isEmpty() && !SavePicture(Badge(badge), folder.filePath(badge + "@2x.png")))
            return 1;
    }
    return SavePicture(PlayBadge(), folder.filePath(QStringLiteral("Badge_Play@2x.png"))) ? 0 : 1;
}
