// Draws the application's emblem at build time:
//   MakeEmblemPictures icons <folder>  writes the icon groups as
//     "<folder>/<group>/<size>.png": 101 the normal icon, 102 paused, 103
//     wallpaper off, each 16, 24, 32, 48 and 256 pixels square;
//   MakeEmblemPictures logo <file>  writes the loading logo that the fader
//     windows show, at its size on a 3840 x 2160 display;
//   MakeEmblemPictures note <file> <text>  writes a note of the full-screen
//     preview: the emblem and the text (UTF-8) in white, 2000 x 256.
// Used by the build; the pictures are not kept in the sources.

#include "PictureFiles.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace
{
enum class Look
{
    Normal,
    Paused,
    Off,
};

const int kIconSizes[] = {16, 24, 32, 48, 256};

struct Group
{
    int number;
    Look look;
};

const Group kGroups[] = {{101, Look::Normal}, {102, Look::Paused}, {103, Look::Off}};

// The emblem in a square: an evening sky over a hill, with the sun between.
void DrawEmblem(QPainter& painter, const QRectF& box, Look look)
{
    const bool grey = look != Look::Normal;
    const auto tone = [grey, look](QColor colour) {
        if (!grey)
            return colour;
        const int v = qGray(colour.rgb());
        return look == Look::Off ? QColor(v / 2, v / 2, v / 2) : QColor(v, v, v);
    };
    const qreal w = box.width();
    const qreal h = box.height();
    QPainterPath plate;
    plate.addRoundedRect(box, w * 0.18, h * 0.18);
    painter.save();
    painter.setClipPath(plate);
    QLinearGradient sky(box.topLeft(), box.bottomLeft());
    sky.setColorAt(0.0, tone(QColor(38, 58, 128)));
    sky.setColorAt(0.7, tone(QColor(242, 151, 51)));
    painter.fillRect(box, sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tone(QColor(255, 228, 150)));
    painter.drawEllipse(QPointF(box.left() + w * 0.5, box.top() + h * 0.58), w * 0.2, h * 0.2);
    QPainterPath hill;
    hill.moveTo(box.left(), box.top() + h * 0.75);
    hill.cubicTo(box.left() + w * 0.35, box.top() + h * 0.55, box.left() + w * 0.65, box.top() + h * 0.95,
                 box.right(), box.top() + h * 0.7);
    hill.lineTo(box.bottomRight());
    hill.lineTo(box.bottomLeft());
    hill.closeSubpath();
    painter.setBrush(tone(QColor(23, 92, 70)));
    painter.drawPath(hill);
    painter.restore();
    if (look == Look::Paused)
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(250, 250, 250));
        painter.drawRect(QRectF(box.left() + w * 0.3, box.top() + h * 0.22, w * 0.13, h * 0.56));
        painter.drawRect(QRectF(box.left() + w * 0.57, box.top() + h * 0.22, w * 0.13, h * 0.56));
    }
    else if (look == Look::Off)
    {
        painter.setPen(QPen(QColor(220, 60, 50), std::max(1.5, w * 0.1), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(box.left() + w * 0.2, box.top() + h * 0.2),
                         QPointF(box.left() + w * 0.8, box.top() + h * 0.8));
    }
}

QImage Icon(int size, Look look)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawEmblem(painter, QRectF(0, 0, size, size), look);
    return image;
}

// The emblem and three dots on transparent ground.
QImage Logo()
{
    QImage image(960, 320, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawEmblem(painter, QRectF(0, 0, 320, 320), Look::Normal);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(235, 235, 235));
    for (int dot = 0; dot < 3; ++dot)
        painter.drawEllipse(QPointF(480 + dot * 180, 160), 40, 40);
    return image;
}

QImage Note(const QString& text)
{
    QImage image(2000, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawEmblem(painter, QRectF(32, 32, 192, 192), Look::Normal);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(72);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(256, 0, 1744, 256), Qt::AlignVCenter | Qt::AlignLeft, text);
    return image;
}

int WriteIcons(const QDir& folder)
{
    for (const Group& group : kGroups)
    {
        const QString sub = QString::number(group.number);
        if (!folder.mkpath(sub))
            return 1;
        for (const int size : kIconSizes)
        {
            if (!SavePicture(Icon(size, group.look), folder.filePath(sub + QStringLiteral("/%1.png").arg(size))))
                return 1;
        }
    }
    return 0;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString what = argc == 3 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString target = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (what == QLatin1String("icons"))
    {
        const QDir folder(target);
        return folder.mkpath(QStringLiteral(".")) ? WriteIcons(folder) : 1;
    }
    if (what == QLatin1String("logo"))
        return SavePicture(Logo(), target) ? 0 : 1;
    if (argc == 4 && qstrcmp(argv[1], "note") == 0)
        return SavePicture(Note(QString::fromUtf8(argv[3])), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    QTextStream(stderr) << "usage: MakeEmblemPictures icons <folder> | logo <file> | note <file> <text>\n";
    return 2;
}
