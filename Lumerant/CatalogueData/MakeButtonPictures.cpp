// Draws the placeholder button pictures of the main window and the style
// sheet: MakeButtonPictures <folder> <name>... writes "<name>@2x.png" for each
// name, at twice the size the window shows it. A name is a stem of the table
// below, optionally followed by a state suffix that picks the colour
// ("_disabled", "_act", "_light", "_dark", "_highlighted", "_pressed", "_sel").
// Used by the build; the pictures are not kept in the sources.

#include "PictureFiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <optional>

namespace
{
enum class Glyph
{
    Magnifier,
    Shuffle,
    Cycle,
    Pause,
    Play,
    Next,
    Plus,
    Cross,
    ArrowUp,
    ArrowDown,
    Check,
    Dot,
    Download,
    Gear,
    Info,
    List,
    Monitor,
    Sliders,
    Speaker,
    TurnLeft,
    TurnRight,
    ZoomIn,
    ZoomOut,
};

// How a picture sits on its button: a bare glyph, a glyph on a disc, or (the
// tab icons) a glyph cut into a rounded square.
enum class Plate
{
    None,
    Disc,
    Tab,
};

struct Stem
{
    const char* name;
    QSize size; // as shown, in device-independent pixels
    Glyph glyph;
    Plate plate;
    QRgb colour;
};

const QRgb kDark = qRgb(0x0f, 0x0f, 0x0f);
const QRgb kLight = qRgb(0xe6, 0xe6, 0xe6);
const QRgb kDisabled = qRgb(0x6b, 0x6b, 0x6b);
const QRgb kTab = qRgb(0x8c, 0x8c, 0x8c);
const QRgb kOrange = qRgb(242, 151, 51);
const QRgb kBlue = qRgb(71, 164, 219);
const QRgb kGreen = qRgb(23, 179, 133);
const QRgb kRed = qRgb(0xdb, 0x47, 0x47);
const QRgb kIndicator = qRgb(0x1d, 0x1d, 0x1d);

const Stem kStems[] = {
    {"search", {27, 27}, Glyph::Magnifier, Plate::None, kDark},
    {"shaffle", {34, 18}, Glyph::Shuffle, Plate::None, kDark},
    {"change", {34, 18}, Glyph::Cycle, Plate::None, kDark},
    {"pause", {20, 20}, Glyph::Pause, Plate::None, kDark},
    {"play", {20, 20}, Glyph::Play, Plate::None, kDark},
    // Play when it starts the screen saver.
    {"play_scr", {20, 20}, Glyph::Monitor, Plate::None, kDark},
    {"next", {20, 20}, Glyph::Next, Plate::None, kDark},
    {"playicon", {24, 24}, Glyph::Play, Plate::Disc, kBlue},
    {"addtoplaylist", {22, 22}, Glyph::Plus, Plate::Disc, kBlue},
    {"addalltoplaylist", {22, 22}, Glyph::List, Plate::Disc, kBlue},
    {"new", {16, 16}, Glyph::Plus, Plate::None, kLight},
    {"delete", {16, 16}, Glyph::Cross, Plate::None, kLight},
    {"up", {24, 12}, Glyph::ArrowUp, Plate::None, kLight},
    {"down", {24, 12}, Glyph::ArrowDown, Plate::None, kLight},
    {"scrollbar_arrows_up", {10, 6}, Glyph::ArrowUp, Plate::None, kLight},
    {"scrollbar_arrows_down", {10, 6}, Glyph::ArrowDown, Plate::None, kLight},
    {"check", {8, 8}, Glyph::Check, Plate::None, kIndicator},
    {"radio_checked", {8, 8}, Glyph::Dot, Plate::None, kLight},
    {"install", {22, 22}, Glyph::Download, Plate::Disc, kGreen},
    {"settings", {22, 22}, Glyph::Gear, Plate::Disc, kBlue},
    {"uninstall_cross", {22, 22}, Glyph::Cross, Plate::Disc, kRed},
    {"tab_sceneinfo", {32, 32}, Glyph::Info, Plate::Tab, kTab},
    {"tab_playlists", {32, 32}, Glyph::List, Plate::Tab, kTab},
    {"tab_screensaver", {32, 32}, Glyph::Monitor, Plate::Tab, kTab},
    {"tab_preferences", {32, 32}, Glyph::Sliders, Plate::Tab, kTab},
    {"tab_sound", {32, 32}, Glyph::Speaker, Plate::Tab, kTab},
    // The Chronelle photo dialog's buttons: "2" is the enabled picture.
    {"but-rotateccw2", {16, 14}, Glyph::TurnLeft, Plate::None, kLight},
    {"but-rotateccw", {16, 14}, Glyph::TurnLeft, Plate::None, kDisabled},
    {"but-rotatecw2", {16, 14}, Glyph::TurnRight, Plate::None, kLight},
    {"but-rotatecw", {16, 14}, Glyph::TurnRight, Plate::None, kDisabled},
    {"but-zoomin2", {21, 22}, Glyph::ZoomIn, Plate::None, kLight},
    {"but-zoomin", {21, 22}, Glyph::ZoomIn, Plate::None, kDisabled},
    {"but-zoomout2", {21, 22}, Glyph::ZoomOut, Plate::None, kLight},
    {"but-zoomout", {21, 22}, Glyph::ZoomOut, Plate::None, kDisabled},
};

struct Suffix
{
    const char* text;
    QColor (*colour)(QColor stemColour);
};

const Suffix kSuffixes[] = {
    {"_disabled", [](QColor) { return QColor(kDisabled); }},
    {"_act", [](QColor) { return QColor(kOrange); }},
    {"_light", [](QColor) { return QColor(kLight); }},
    {"_dark", [](QColor) { return QColor(kDisabled); }},
    {"_highlighted", [](QColor c) { return c.lighter(125); }},
    {"_pressed", [](QColor c) { return c.lighter(150); }},
    // On the large coloured buttons of a selected scene list row.
    {"_sel", [](QColor) { return QColor(kLight); }},
};

struct Picture
{
    const Stem* stem;
    QColor colour;
};

std::optional<Picture> FindPicture(const QString& name)
{
    QString stemName = name;
    QColor (*colour)(QColor) = [](QColor c) { return c; };
    for (const Suffix& suffix : kSuffixes)
    {
        if (name.endsWith(QLatin1String(suffix.text)))
        {
            stemName.chop(static_cast<int>(qstrlen(suffix.text)));
            colour = suffix.colour;
            break;
        }
    }
    for (const Stem& stem : kStems)
    {
        if (stemName == QLatin1String(stem.name))
            return Picture{&stem, colour(QColor(stem.colour))};
    }
    return std::nullopt;
}

QPolygonF Triangle(QPointF a, QPointF b, QPointF c)
{
    return QPolygonF({a, b, c});
}

// Draws the glyph into box with the painter's pen and brush colour.
void DrawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& colour)
{
    const qreal w = box.width();
    const qreal h = box.height();
    const qreal stroke = std::max(1.0, std::min(w, h) * 0.12);
    painter.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    auto at = [&box, w, h](qreal x, qreal y) { return QPointF(box.left() + x * w, box.top() + y * h); };
    switch (glyph)
    {
    case Glyph::Magnifier:
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at(0.42, 0.42), 0.28 * w, 0.28 * h);
        painter.drawLine(at(0.62, 0.62), at(0.9, 0.9));
        break;
    case Glyph::Shuffle:
        painter.drawLine(at(0.1, 0.2), at(0.8, 0.8));
        painter.drawLine(at(0.1, 0.8), at(0.8, 0.2));
        painter.drawPolygon(Triangle(at(0.95, 0.2), at(0.78, 0.05), at(0.78, 0.35)));
        painter.drawPolygon(Triangle(at(0.95, 0.8), at(0.78, 0.65), at(0.78, 0.95)));
        break;
    case Glyph::Cycle:
        painter.drawLine(at(0.1, 0.3), at(0.8, 0.3));
        painter.drawLine(at(0.2, 0.7), at(0.9, 0.7));
        painter.drawPolygon(Triangle(at(0.95, 0.3), at(0.78, 0.1), at(0.78, 0.5)));
        painter.drawPolygon(Triangle(at(0.05, 0.7), at(0.22, 0.5), at(0.22, 0.9)));
        break;
    case Glyph::Pause:
        painter.setPen(Qt::NoPen);
        painter.drawRect(QRectF(at(0.2, 0.1), at(0.4, 0.9)));
        painter.drawRect(QRectF(at(0.6, 0.1), at(0.8, 0.9)));
        break;
    case Glyph::Play:
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(Triangle(at(0.2, 0.1), at(0.9, 0.5), at(0.2, 0.9)));
        break;
    case Glyph::Next:
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(Triangle(at(0.1, 0.1), at(0.7, 0.5), at(0.1, 0.9)));
        painter.drawRect(QRectF(at(0.72, 0.1), at(0.9, 0.9)));
        break;
    case Glyph::Plus:
        painter.drawLine(at(0.5, 0.15), at(0.5, 0.85));
        painter.drawLine(at(0.15, 0.5), at(0.85, 0.5));
        break;
    case Glyph::Cross:
        painter.drawLine(at(0.2, 0.2), at(0.8, 0.8));
        painter.drawLine(at(0.2, 0.8), at(0.8, 0.2));
        break;
    case Glyph::ArrowUp:
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(Triangle(at(0.5, 0.0), at(1.0, 1.0), at(0.0, 1.0)));
        break;
    case Glyph::ArrowDown:
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(Triangle(at(0.0, 0.0), at(1.0, 0.0), at(0.5, 1.0)));
        break;
    case Glyph::Check:
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF({at(0.15, 0.5), at(0.4, 0.8), at(0.85, 0.2)}));
        break;
    case Glyph::Dot:
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(at(0.5, 0.5), 0.3 * w, 0.3 * h);
        break;
    case Glyph::Download:
        painter.drawLine(at(0.5, 0.15), at(0.5, 0.6));
        painter.drawPolygon(Triangle(at(0.3, 0.5), at(0.7, 0.5), at(0.5, 0.72)));
        painter.drawLine(at(0.25, 0.85), at(0.75, 0.85));
        break;
    case Glyph::Gear:
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at(0.5, 0.5), 0.25 * w, 0.25 * h);
        for (int tooth = 0; tooth < 4; ++tooth)
        {
            const qreal x = tooth % 2 == 0 ? 0.5 : (tooth == 1 ? 0.85 : 0.15);
            const qreal y = tooth % 2 == 1 ? 0.5 : (tooth == 0 ? 0.15 : 0.85);
            painter.drawLine(at(0.5 + (x - 0.5) * 0.7, 0.5 + (y - 0.5) * 0.7), at(x, y));
        }
        break;
    case Glyph::Info:
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(at(0.5, 0.15), 0.1 * w, 0.1 * h);
        painter.drawRect(QRectF(at(0.4, 0.35), at(0.6, 0.95)));
        break;
    case Glyph::List:
        for (const qreal y : {0.15, 0.5, 0.85})
            painter.drawLine(at(0.1, y), at(0.9, y));
        break;
    case Glyph::Monitor:
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(at(0.05, 0.1), at(0.95, 0.7)));
        painter.drawLine(at(0.5, 0.7), at(0.5, 0.9));
        painter.drawLine(at(0.3, 0.92), at(0.7, 0.92));
        break;
    case Glyph::Sliders:
        painter.drawLine(at(0.05, 0.3), at(0.95, 0.3));
        painter.drawLine(at(0.05, 0.7), at(0.95, 0.7));
        painter.drawEllipse(at(0.3, 0.3), 0.12 * w, 0.12 * h);
        painter.drawEllipse(at(0.7, 0.7), 0.12 * w, 0.12 * h);
        break;
    case Glyph::Speaker:
        painter.drawPolygon(QPolygonF({at(0.05, 0.35), at(0.3, 0.35), at(0.6, 0.1), at(0.6, 0.9), at(0.3, 0.65),
                                       at(0.05, 0.65)}));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(at(0.55, 0.25), at(0.95, 0.75)), -60 * 16, 120 * 16);
        break;
    case Glyph::TurnLeft:
    case Glyph::TurnRight:
    {
        // Three quarters of a circle with the arrow head at its open end.
        const bool left = glyph == Glyph::TurnLeft;
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(at(0.15, 0.15), at(0.85, 0.85)), (left ? 90 : 0) * 16, 270 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        if (left)
            painter.drawPolygon(Triangle(at(0.3, 0.0), at(0.6, 0.15), at(0.3, 0.35)));
        else
            painter.drawPolygon(Triangle(at(0.7, 0.0), at(0.4, 0.15), at(0.7, 0.35)));
        break;
    }
    case Glyph::ZoomIn:
    case Glyph::ZoomOut:
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at(0.42, 0.42), 0.3 * w, 0.3 * h);
        painter.drawLine(at(0.64, 0.64), at(0.92, 0.92));
        painter.drawLine(at(0.28, 0.42), at(0.56, 0.42));
        if (glyph == Glyph::ZoomIn)
            painter.drawLine(at(0.42, 0.28), at(0.42, 0.56));
        break;
    }
}

QImage Draw(const Picture& picture)
{
    const QSize size = picture.stem->size;
    QImage image(size * 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    const QRectF box(QPointF(0, 0), QSizeF(size));
    switch (picture.stem->plate)
    {
    case Plate::None:
        DrawGlyph(painter, picture.stem->glyph, box, picture.colour);
        break;
    case Plate::Disc:
        painter.setPen(Qt::NoPen);
        painter.setBrush(picture.colour);
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
        DrawGlyph(painter, picture.stem->glyph, box.adjusted(5, 5, -5, -5), QColor(kDark));
        break;
    case Plate::Tab:
        painter.setPen(Qt::NoPen);
        painter.setBrush(picture.colour);
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), 6, 6);
        DrawGlyph(painter, picture.stem->glyph, box.adjusted(9, 11, -9, -7), QColor(kIndicator));
        break;
    }
    return image;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 3)
    {
        QTextStream(stderr) << "usage: MakeButtonPictures <folder> <name>...\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    for (int i = 2; i < argc; ++i)
    {
        const QString name = QString::fromLocal8Bit(argv[i]);
        const std::optional<Picture> picture = FindPicture(name);
        if (!picture)
        {
            QTextStream(stderr) << "No drawing for the button picture " << name << "\n";
            return 1;
        }
        if (!SavePicture(Draw(*picture), folder.filePath(name + QStringLiteral("@2x.png"))))
            return 1;
    }
    return 0;
}
