#pragma once

#include "Lumerant/TestSupport/LumerantTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

// The main window's classes on the test's X display, with one pinned font so
// that sizes and pixels do not depend on the fonts of the machine. The style
// sheet is applied only by the tests that ask for it.
class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest()
        : m_App(::testing::UnitTest::GetInstance()->current_test_info()->name(), "xcb")
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        QApplication::setFont(font);
    }

    // The application's style sheet outlives the application object.
    ~MainWindowTest() override { qApp->setStyleSheet(QString()); }

    LumerantTestApp m_App;
};

inline QString StyleSheet()
{
    QFile file(QStringLiteral(":/Lumerant/Lumerant.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

inline void ApplyStyleSheet()
{
    const QString sheet = StyleSheet();
    ASSERT_FALSE(sheet.isEmpty()) << "the style sheet is compiled in";
    qApp->setStyleSheet(sheet);
}

inline void ShowAndWait(QWidget& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

// The widget as it paints, at one image pixel per device-independent pixel.
inline QImage Grab(QWidget* widget)
{
    QImage image = widget->grab().toImage();
    EXPECT_EQ(1.0, image.devicePixelRatio()) << "the tests read pixels at widget coordinates";
    return image;
}

// A press and release of the left button at a point of a shown window, as
// the window system delivers it: to the widget under the point.
inline void ClickAt(QWidget& window, QPoint point)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point);
}

// Colours compared as text, so that a failure shows both.
inline QString Rgb(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}
