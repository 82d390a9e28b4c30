// The tray icon's menu: its entries, the wallpaper entry through the states,
// greyed entries across a language change, the signals, and notifications
// only where a notification area shows them.
#include "Lumerant/TestSupport/LumerantTestApp.h"

#include <FakeSystemTray.h>
#include <PrivateServerMonitors.h>

#include <Win32IconController.h>
#include <Win32TrayIcon.h>

#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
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
    explicit TrayIconTest(const char* platform = "offscreen")
        : m_App(::testing::UnitTest::GetInstance()->current_test_info()->name(), platform)
    {
        EXPECT_TRUE(m_Tray.Create(&m_Window));
    }

    LumerantTestApp m_App;
    QWidget m_Window;
    Win32TrayIcon m_Tray;
};

// On the X display, where a notification area can appear.
class TrayIconOnX11Test : public TrayIconTest
{
protected:
    TrayIconOnX11Test()
        : TrayIconTest("xcb")
    {
    }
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

    emit m_Tray.Icon()->messageClicked();
    EXPECT_EQ(notificationClicked, std::vector<unsigned int>({0}));
}

TEST_F(TrayIconOnX11Test, ANotificationAreaThatAppearsIsReportedAndOnlyThereNotificationsShow)
{
    // A notification area: on a server of its own, where no parallel test sees it.
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    std::vector<unsigned int> shown;
    QObject::connect(&m_Tray, &TrayIcon::TrayNotificationShowed, [&](unsigned int id) { shown.push_back(id); });
    int changes = 0;
    QObject::connect(&m_Tray, &TrayIcon::AvailabilityChanged, [&changes] { ++changes; });

    EXPECT_FALSE(m_Tray.IsAvailable());
    m_Tray.ShowNotification(QString(), QStringLiteral("Nobody sees this"), 3);
    EXPECT_TRUE(shown.empty()) << "no notification area, nothing shown";

    const FakeSystemTray tray(qEnvironmentVariable("DISPLAY").toStdString());
    ASSERT_TRUE(tray.IsRunning());
    const QDeadlineTimer deadline(5000);
    while (changes == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GT(changes, 0) << "the tray manager's announcement";
    EXPECT_TRUE(m_Tray.IsAvailable());
    m_Tray.ShowNotification(QString(), QString(300, QLatin1Char('x')), 7);
    EXPECT_EQ(shown, std::vector<unsigned int>({7}));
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
