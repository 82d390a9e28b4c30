#include "Lumerant/MainWindow/MainWindowTest.h"

#include <EnableDarkModeForWindow.h>
#include <NativeWindowOps.h>

#include <memory>

using DarkModeTest = MainWindowTest;

TEST_F(DarkModeTest, AsksTheWindowManagerForTheDarkFrame)
{
    auto window = std::make_unique<QWidget>();
    ShowAndWait(*window);
    const WId id = window->winId();
    NativeWindowOps windows;
    EXPECT_EQ("", windows.TextProperty(id, "_GTK_THEME_VARIANT"));
    EnableDarkModeForWindow(id);
    EXPECT_EQ("dark", windows.TextProperty(id, "_GTK_THEME_VARIANT"));

    // A window that is gone is no error.
    window.reset();
    // Qt sends the window's end with its next turn of the event loop.
    QCoreApplication::processEvents();
    windows.Sync();
    EnableDarkModeForWindow(id);
    EXPECT_EQ("", windows.TextProperty(id, "_GTK_THEME_VARIANT"));
}
