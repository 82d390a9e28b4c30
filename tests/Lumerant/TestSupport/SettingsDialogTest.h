#pragma once

#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/SettingsWrites.h"

#include <Settings.h>

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

// A test of a scene's dialogs, off screen: the program's settings in fresh
// folders, a window for the dialogs to cover, sounds in both modes (volume
// 30 in wallpaper mode, 50 in screen-saver mode) and the dialogs' widgets by
// object name.
class SettingsDialogTest : public ::testing::Test
{
protected:
    SettingsDialogTest()
        : m_App(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        m_Window.resize(900, 600);
        Settings::Instance()->SetSoundsVolumeInWallpaperMode(30);
        Settings::Instance()->SetSoundsVolumeInScreenSaverMode(50);
    }

    template <class Widget>
    Widget* Find(const char* name)
    {
        Widget* widget = m_Window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, widget) << name;
        return widget;
    }

    LumerantTestApp m_App;
    QWidget m_Window;
};
