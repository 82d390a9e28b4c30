#pragma once

#include "Lumerant/TestSupport/LumerantTestApp.h"

#include <Settings.h>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

// The keys of the settings written while the action runs, in order.
inline QStringList KeysWrittenBy(const std::function<void()>& action)
{
    QStringList written;
    const QMetaObject::Connection recording =
        QObject::connect(Settings::Instance(), &Settings::SettingsChanged,
                         [&written](const QString& key, const QVariant&) { written << key; });
    action();
    QObject::disconnect(recording);
    return written;
}

// The values the key took while the action ran, in order.
inline std::vector<QVariant> ValuesWrittenTo(const QString& key, const std::function<void()>& action)
{
    std::vector<QVariant> written;
    const QMetaObject::Connection recording =
        QObject::connect(Settings::Instance(), &Settings::SettingsChanged,
                         [&written, &key](const QString& changed, const QVariant& value) {
                             if (changed == key)
                                 written.push_back(value);
                         });
    action();
    QObject::disconnect(recording);
    return written;
}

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
