// The crash dialog on Qt's offscreen platform.

#include "CrashDialog.h"
#include "CrashHandlerTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

using namespace CrashTest;

namespace
{
class CrashDialogTest : public ::testing::Test
{
protected:
    HandlerEnvironment environment; // before the application: it chooses the platform
    int argc = 1;
    char name[32] = "CrashDialogTest";
    char* argv[1] = {name};
    QApplication application{argc, argv};
};
}

TEST_F(CrashDialogTest, ShowsTheTextsAndOkClosesIt)
{
    CrashDialog dialog;
    dialog.show();
    EXPECT_EQ("Lumerant Crash Handler", dialog.windowTitle());
    EXPECT_EQ("Lumerant quit unexpectedly.\n\nIf the problem persists, try resetting the settings.",
              dialog.findChild<QLabel*>("messageLabel")->text());
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(dialog.isModal());
    QPushButton* ok = dialog.findChild<QPushButton*>("okButton");
    ASSERT_NE(nullptr, ok);
    EXPECT_EQ("OK", ok->text());
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ("Reset Settings", dialog.findChild<QPushButton*>("resetSettingsButton")->text());

    int finished = 0;
    QObject::connect(&dialog, &QDialog::finished, [&] { ++finished; });
    ok->click();
    EXPECT_EQ(1, finished);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CrashDialogTest, ResetSettingsEmptiesTheProgramsValuesAndProductSelectionOnly)
{
    for (const char* name :
         {"WorkingDir", "ExePath", "ShowFPS", "CrashReportHost", "Product Selection/PSWallpapersOrder",
          "Product Selection/PSSelectedTags", "Playlists/List", "Data/uid", "Product Selection/Inner/Kept"})
        SetSetting(name, "value");

    CrashDialog dialog;
    dialog.show();
    QPushButton* reset = dialog.findChild<QPushButton*>("resetSettingsButton");
    ASSERT_NE(nullptr, reset);
    for (int press = 0; press < 2; ++press)
    {
        reset->click();
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        QSettings settings = MainProgramSettings();
        EXPECT_EQ(QStringList(), settings.childKeys());
        settings.beginGroup("Product Selection");
        EXPECT_EQ(QStringList(), settings.childKeys());
        settings.endGroup();
        EXPECT_EQ(QStringList({"Data/uid", "Playlists/List", "Product Selection/Inner/Kept"}), settings.allKeys());
    }
}
