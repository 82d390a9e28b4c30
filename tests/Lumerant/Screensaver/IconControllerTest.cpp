// The application icon follows the wallpaper state.
#include "Lumerant/TestSupport/LumerantTestApp.h"

#include <Win32IconController.h>

#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>

namespace
{
QImage Picture(const QIcon& icon, int size)
{
    return icon.pixmap(QSize(size, size)).toImage();
}
}

TEST(Win32IconController, EachStateShowsItsIconGroup)
{
    LumerantTestApp app("icons");
    Win32IconController* icons = Win32IconController::Instance();
    const struct
    {
        int state;
        int group;
    } cases[] = {{0, 101}, {1, 102}, {2, 103}, {7, 101}, {-1, 101}};
    for (const auto& c : cases)
        EXPECT_EQ(c.group, Win32IconController::IconGroup(c.state)) << c.state;

    const QIcon normal = icons->GetIcon(0);
    ASSERT_FALSE(normal.isNull());
    const QList<QSize> sizes = normal.availableSizes();
    for (const int size : {16, 24, 32, 48, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_EQ(Picture(normal, 48), Picture(icons->GetIcon(7), 48));
    EXPECT_NE(Picture(normal, 48), Picture(icons->GetIcon(1), 48));
    EXPECT_NE(Picture(normal, 48), Picture(icons->GetIcon(2), 48));
    EXPECT_NE(Picture(icons->GetIcon(1), 48), Picture(icons->GetIcon(2), 48));

    QWidget window;
    icons->SetMainWindow(&window);
    icons->SetState(2);
    EXPECT_EQ(2, icons->GetState());
    EXPECT_EQ(Picture(icons->GetIcon(2), 32), Picture(window.windowIcon(), 32));
    icons->SetState(0);
    EXPECT_EQ(Picture(normal, 32), Picture(window.windowIcon(), 32));

    QDialog dialog;
    icons->ApplyDefaultIcon(&dialog);
    EXPECT_EQ(Picture(normal, 32), Picture(dialog.windowIcon(), 32));
    icons->SetMainWindow(nullptr);
}
