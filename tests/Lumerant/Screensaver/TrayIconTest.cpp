// The tray icon's menu: its entries, the wallpaper entry through the states,
// greyed entries across a language change, and the signals.
#include "Lumerant/TestSupport/LumerantTestApp.h"

#include <Win32IconController.h>
#include <Win32TrayIcon.h>

#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace
{
// The menu as "text(id)" entries, "-" for a separator, "!" before a greyed entry.
QStringList Entries(const Win32TrayIcon& tray)
{
    QStringList entries;
    for (const QAction* action : tray.Menu()->actions())
    {
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else
            entries << QStringLiteral("%1%2(%3)")
                           .arg(action->isEnabled() ? QString() : QStringLiteral("!"), action->text())
                           .arg(action->data().toInt());
    }
    return entries;
}

class TrayIconTest : public ::testing::Test
{
protected:
    TrayIconTest()
        : m_App(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        EXPECT_TRUE(m_Tray.Create(&m_Window));
    }

    LumerantTestApp m_App;
    QWidget m_Window;
    Win32TrayIcon m_Tray;
};
}

TEST_F(TrayIconTest, MenuOpensPausesStartsAndQuits)
{
    EXPECT_EQ(Entries(m_Tray), QStringList({"Open Lumerant(4)", "-", "Pause wallpaper(1)", "Start screen saver(3)", "-",
                                            "Quit(5)"}));
    EXPECT_TRUE(m_Tray.Icon()->toolTip().isEmpty());
    EXPECT_FALSE(m_Tray.Icon()->icon().isNull());

    EXPECT_TRUE(m_Tray.Create(&m_Window)) << "a second call changes nothing";
    EXPECT_EQ(1, m_Tray.findChildren<QSystemTrayIcon*>().size());
    EXPECT_EQ(6, m_Tray.Menu()->actions().size());
}

TEST_F(TrayIconTest, WallpaperEntryFollowsTheState)
{
    const struct
    {
        std::vector<int> states;
        QStringList thirdEntries;
    } cases[] = {
        {{1, 0}, {"Resume wallpaper(2)", "Pause wallpaper(1)"}},
        {{2, 1}, {"Start screen saver(3)", "Resume wallpaper(2)"}},
        {{2, 0}, {"Start screen saver(3)", "Pause wallpaper(1)"}},
    };
    for (const auto& c : cases)
    {
        m_Tray.SetWallpaperMenuState(0);
        QStringList thirds;
        for (int state : c.states)
        {
            m_Tray.SetWallpaperMenuState(state);
            thirds << Entries(m_Tray).value(2);
        }
        EXPECT_EQ(c.thirdEntries, thirds);
    }
    m_Tray.SetWallpaperMenuState(2);
    EXPECT_EQ(5, m_Tray.Menu()->actions().size()) << "no wallpaper, no entry";
}

TEST_F(TrayIconTest, LanguageChangeKeepsAGreyedEntryGreyed)
{
    m_Tray.SetMenuItemEnabled(TrayIcon::StartScreensaver, false);
    m_Tray.InitMenuItems();
    EXPECT_EQ("!Start screen saver(3)", Entries(m_Tray).value(3));
    m_Tray.SetMenuItemEnabled(TrayIcon::StartScreensaver, true);
    EXPECT_EQ("Start screen saver(3)", Entries(m_Tray).value(3));
}

TEST_F(TrayIconTest, ActionsClicksAndNotificationsGiveTheirSignals)
{
    std::vector<TrayIcon::MenuItem> chosen;
    int clicked = 0;
    std::vector<unsigned int> shown;
    std::vector<unsigned int> notificationClicked;
    QObject::connect(&m_Tray, &TrayIcon::MenuItemActivated, [&](TrayIcon::MenuItem item) { chosen.push_back(item); });
    QObject::connect(&m_Tray, &TrayIcon::TrayIconClicked, [&] { ++clicked; });
    QObject::connect(&m_Tray, &TrayIcon::TrayNotificationShowed, [&](unsigned int id) { shown.push_back(id); });
    QObject::connect(&m_Tray, &TrayIcon::TrayNotificationClicked,
                     [&](unsigned int id) { notificationClicked.push_back(id); });

    m_Tray.SetWallpaperMenuState(1);
    m_Tray.Menu()->actions().value(2)->trigger();
    m_Tray.Menu()->actions().value(5)->trigger();
    EXPECT_EQ(chosen, std::vector<TrayIcon::MenuItem>({TrayIcon::ResumeWallpaper, TrayIcon::Quit}));

    emit m_Tray.Icon()->activated(QSystemTrayIcon::Trigger);
    emit m_Tray.Icon()->activated(QSystemTrayIcon::Context);
    EXPECT_EQ(1, clicked) << "only a left click";

    m_Tray.ShowNotification(QString(), QString(300, QLatin1Char('x')), 7);
    emit m_Tray.Icon()->messageClicked();
    EXPECT_EQ(shown, std::vector<unsigned int>({7}));
    EXPECT_EQ(notificationClicked, std::vector<unsigned int>({7}));
}

TEST_F(TrayIconTest, IconControllerSwapsTheWallpaperEntry)
{
    Win32IconController* icons = Win32IconController::Instance();
    icons->SetTrayIcon(&m_Tray);
    icons->SetState(1);
    EXPECT_EQ("Resume wallpaper(2)", Entries(m_Tray).value(2));
    icons->SetState(0);
    EXPECT_EQ("Pause wallpaper(1)", Entries(m_Tray).value(2));
    icons->SetTrayIcon(nullptr);
}
