// The icon button: a push button with an extra picture at its right edge.

#include "CustomIconButton.h"
#include "MainWindowTest.h"

#include <QPixmap>

namespace
{
using CustomIconButtonTest = MainWindowTest;

// A solid picture of a device-independent size, drawn at a device pixel ratio.
QPixmap Solid(const QColor& colour, QSize size, qreal ratio)
{
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(colour);
    return pixmap;
}

// Whether the button shows the colour over exactly the rectangle (one pixel
// inside and outside each edge checked).
void ExpectPictureAt(const QImage& image, const QRect& where, const QColor& colour)
{
    for (const QPoint& inside : {where.topLeft(), where.bottomRight(), where.center()})
        EXPECT_EQ(Rgb(colour), Rgb(image.pixelColor(inside))) << "at " << inside.x() << "," << inside.y();
    for (const QPoint& outside : {where.topLeft() - QPoint(1, 0), where.topLeft() - QPoint(0, 1),
                                  where.bottomRight() + QPoint(1, 0), where.bottomRight() + QPoint(0, 1)})
        EXPECT_NE(Rgb(colour), Rgb(image.pixelColor(outside))) << "at " << outside.x() << "," << outside.y();
}
}

TEST_F(CustomIconButtonTest, WithoutPicturePaintsAsAPlainPushButton)
{
    QWidget window;
    window.resize(300, 100);
    QPushButton plain(QStringLiteral("Install"), &window);
    CustomIconButton custom(&window);
    custom.setText(QStringLiteral("Install"));
    for (QPushButton* button : {&plain, static_cast<QPushButton*>(&custom)})
        button->setGeometry(10, 10, 120, 22);
    ShowAndWait(window);
    EXPECT_EQ(8, custom.m_rightMargin);
    EXPECT_TRUE(custom.m_icon.isNull());
    EXPECT_EQ(Grab(&plain), Grab(&custom));
}

TEST_F(CustomIconButtonTest, PaintsThePictureAtTheRightEdgeAndTheDisabledOneWhenDisabled)
{
    const QColor magenta(255, 0, 255);
    const QColor green(0, 200, 0);
    struct Case
    {
        const char* name;
        QPixmap icon;
        QPixmap disabledIcon;
        int margin;
        bool enabled;
        QRect where; // in the 120x22 button
        QColor colour;
    };
    const Case cases[] = {
        {"enabled", Solid(magenta, {10, 10}, 1), Solid(green, {10, 10}, 1), 8, true, {102, 6, 10, 10}, magenta},
        {"disabled with its own picture", Solid(magenta, {10, 10}, 1), Solid(green, {12, 12}, 1), 8, false,
         {100, 5, 12, 12}, green},
        {"disabled without one", Solid(magenta, {10, 10}, 1), QPixmap(), 8, false, {102, 6, 10, 10}, magenta},
        {"device-independent size", Solid(magenta, {10, 10}, 2), QPixmap(), 2, true, {108, 6, 10, 10}, magenta},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(200, 60);
        CustomIconButton button(&window);
        button.setText(QStringLiteral("Settings"));
        button.setGeometry(20, 20, 120, 22);
        button.m_icon = c.icon;
        button.m_disabledIcon = c.disabledIcon;
        button.m_rightMargin = c.margin;
        button.setEnabled(c.enabled);
        ShowAndWait(window);
        ExpectPictureAt(Grab(&button), c.where, c.colour);
    }
}
