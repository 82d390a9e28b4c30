#include "Lumerant/MainWindow/MainWindowTest.h"

#include <NativeWindowOps.h>
#include <SetDialogIcons.h>

#include <QDialog>

using SetDialogIconsTest = MainWindowTest;

TEST_F(SetDialogIconsTest, GivesADialogWindowTheDarkFrameAndTheProgramsIcon)
{
    QDialog dialog;
    ShowAndWait(dialog);
    ASSERT_TRUE(dialog.windowIcon().isNull()) << "the test application has no icon of its own";
    SetDialogIcons(&dialog);
    NativeWindowOps windows;
    EXPECT_EQ("dark", windows.TextProperty(dialog.winId(), "_GTK_THEME_VARIANT"));
    EXPECT_FALSE(dialog.windowIcon().isNull());
}
