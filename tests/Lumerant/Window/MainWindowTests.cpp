// The main window's wiring, its frame close with and without a notification
// area, the tray's hint and menu, position, tabs, tray actions, the keyboard
// focus frame and the advanced settings shortcut.

#include "WindowTest.h"
#include "WindowManagerClose.h"

#include "AdvancedSettingsOverlay.h"
#include "LMScreensaver.h"
#include "WallpaperListItemDelegate.h"
#include "WallpaperListModel.h"
#include "Win32IconController.h"
#include "Win32TrayIcon.h"

#include <FakeSystemTray.h>
#include <PrivateServerMonitors.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QSignalSpy>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace
{
QAction* MenuAction(const Lumerant& window, TrayIcon::MenuItem item)
{
    auto* tray = static_cast<Win32TrayIcon*>(window.GetTrayIcon());
    for (QAction* action : tray->Menu()->actions())
    {
        if (!action->isSeparator() && action->data().toInt() == item)
            return action;
    }
    return nullptr;
}

using MainWindowTest = WindowTest;

std::string DisplayName()
{
    return qEnvironmentVariable("DISPLAY").toStdString();
}

// The notification balloon Qt draws itself without a notification service; null while none shows.
QWidget* ShownBalloon()
{
    for (QWidget* window : QApplication::topLevelWidgets())
    {
        if (window->inherits("QBalloonTip") && window->isVisible())
            return window;
    }
    return nullptr;
}

QColor MostCommonColour(const QImage& image, const QRect& rect)
{
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y)];
    return QColor::fromRgb(
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first);
}

double Luminance(const QColor& colour)
{
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

// The contrast ratio (1 to 21) between the background of a rectangle (its
// most common colour) and the pixel that differs most from it: the text's.
double TextContrast(const QImage& image, const QRect& rect)
{
    const double background = Luminance(MostCommonColour(image, rect));
    double contrast = 1.0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
        {
            const double pixel = Luminance(image.pixelColor(x, y));
            contrast = std::max(contrast, (std::max(pixel, background) + 0.05) / (std::min(pixel, background) + 0.05));
        }
    return contrast;
}

// The pixels just outside the widget's edges that lie in the window, one
// list per edge (top, bottom, left, right), with the corners left out.
std::vector<std::vector<QColor>> EdgesAround(QWidget& window, const QWidget& widget)
{
    const QImage image = window.grab().toImage();
    const QRect rect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    std::vector<std::vector<QColor>> edges(4);
    const auto add = [&image](std::vector<QColor>& edge, int x, int y) {
        if (image.rect().contains(x, y))
            edge.push_back(image.pixelColor(x, y));
    };
    for (int x = rect.left() + 4; x <= rect.right() - 4; ++x)
    {
        add(edges[0], x, rect.top() - 1);
        add(edges[1], x, rect.bottom() + 1);
    }
    for (int y = rect.top() + 4; y <= rect.bottom() - 4; ++y)
    {
        add(edges[2], rect.left() - 1, y);
        add(edges[3], rect.right() + 1, y);
    }
    return edges;
}

bool IsFrameColour(const QColor& colour)
{
    return colour.lightness() > 200;
}

// Every edge the window shows is drawn in the frame's light colour.
bool FramedAllAround(QWidget& window, const QWidget& widget)
{
    int edgesSeen = 0;
    for (const std::vector<QColor>& edge : EdgesAround(window, widget))
    {
        if (edge.empty())
            continue;
        ++edgesSeen;
        if (!std::all_of(edge.begin(), edge.end(), IsFrameColour))
            return false;
    }
    return edgesSeen >= 3;
}

// Some edge is drawn in the frame's colour from end to end.
bool FramedAnywhere(QWidget& window, const QWidget& widget)
{
    for (const std::vector<QColor>& edge : EdgesAround(window, widget))
    {
        if (!edge.empty() && std::all_of(edge.begin(), edge.end(), IsFrameColour))
            return true;
    }
    return false;
}
}

TEST_F(MainWindowTest, InitWiresTheListsTheTrayAndTheSourcesOfRefreshes)
{
    Build();
    Lumerant& window = *m_Window;

    auto* model = qobject_cast<WallpaperListModel*>(Form().wallpapersListView->model());
    auto* delegate = qobject_cast<WallpaperListItemDelegate*>(Form().wallpapersListView->itemDelegate());
    ASSERT_TRUE(model && delegate);
    EXPECT_EQ(Form().wallpapersListView->selectionModel(), delegate->m_selectionModel);
    EXPECT_EQ(QStringList({"Alpha", "Bravo", "Charlie", "Delta", "Echo"}), ListedNames());
    EXPECT_TRUE(Form().wallpapersListView->isPersistentEditorOpen(model->index(4, 0))) << "row widgets are open";
    EXPECT_TRUE(qobject_cast<Win32TrayIcon*>(window.GetTrayIcon()));
    EXPECT_TRUE(window.HasSceneListFocus()) << "\"PlaylistID\" 1 plays all scenes";
    const QList<QShortcut*> shortcuts = window.findChildren<QShortcut*>();
    ASSERT_EQ(1, shortcuts.size());
    EXPECT_EQ(QKeySequence(Qt::SHIFT | Qt::Key_D), shortcuts[0]->key());

    // The settings' mode change reaches the tray menu.
    Settings::Instance()->SetOperationMode(1);
    EXPECT_FALSE(MenuAction(window, TrayIcon::StartScreensaver)->isEnabled());
    EXPECT_EQ(0, Win32IconController::Instance()->GetState()) << "mode 1 keeps the normal icon";
    Settings::Instance()->SetOperationMode(0);
    EXPECT_TRUE(MenuAction(window, TrayIcon::StartScreensaver)->isEnabled());
    Settings::Instance()->SetOperationMode(2);
    EXPECT_TRUE(MenuAction(window, TrayIcon::StartScreensaver)->isEnabled());
    EXPECT_EQ(2, Win32IconController::Instance()->GetState());
    emit Settings::Instance()->SettingsReverted();
    EXPECT_EQ(2, Win32IconController::Instance()->GetState());

    // A download state change refreshes the play controls.
    window.SetSelectedProduct(Product(5));
    m_Echo->m_State = HostedProduct::Downloading;
    emit Store::Instance()->DownloadStateChanged(m_Echo);
    EXPECT_FALSE(Form().playButton->isEnabled());
    m_Echo->m_State = HostedProduct::Idle;

    // A new visible list from the product manager reaches the scene list.
    Manager()->SetSortProcessor(nullptr);
    Manager()->SetFilterProcessor(PSTagController::Instance());
    PSTagController::Instance()->SelectTag(PSTagController::Instance()->GetOrCreateTag("sea"));
    emit Manager()->PlaylistLoaded();
    Manager()->UpdateProductList();
    EXPECT_EQ(QStringList({"Bravo", "Delta"}), ListedNames());
}

TEST_F(MainWindowTest, WindowPositionRoundTripsAndAnEmptyOneCentresTheWindow)
{
    Build();
    m_Window->RestoreWindowPosition();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(QPoint(screen.width() / 2 - m_Window->width() / 2, screen.height() / 2 - m_Window->height() / 2),
              m_Window->pos());

    ShowWindow();
    m_Window->move(7, 9);
    ASSERT_TRUE(WaitUntil([this] { return m_Window->pos() == QPoint(7, 9); }, 5000));
    const QRect placed = m_Window->geometry();
    m_Window->SaveWindowPosition();
    const QString stored = Settings::Instance()->GetStringValue("WindowPosition", QString());
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(m_Window->saveGeometry().toBase64(), stored.toLatin1()) << "standard Base64 of the geometry";
    m_Window.reset();

    m_Window = std::make_unique<Lumerant>();
    m_Window->Init();
    m_Window->RestoreWindowPosition();
    // Qt keeps a restored window on the screen (with room for a title bar):
    // the stored geometry gives what it gives a bare window.
    Lumerant bare;
    ASSERT_TRUE(bare.restoreGeometry(QByteArray::fromBase64(stored.toLatin1())));
    EXPECT_EQ(bare.geometry(), m_Window->geometry());
    EXPECT_EQ(placed.x(), m_Window->x());
    EXPECT_EQ(placed.width(), m_Window->width());
}

TEST_F(MainWindowTest, AnInvalidWindowPositionLeavesQtsPlacement)
{
    Build();
    const QRect before = m_Window->geometry();
    Settings::Instance()->SetStringValue("WindowPosition", QStringLiteral("bm90IGdlb21ldHJ5"));
    m_Window->RestoreWindowPosition();
    EXPECT_EQ(before, m_Window->geometry());
}

TEST_F(MainWindowTest, TheFirstFrameCloseHidesWithTheHintLaterOnesWithout)
{
    // A notification area: on a server of its own, where no parallel test sees it.
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    const FakeSystemTray tray(DisplayName());
    ASSERT_TRUE(tray.IsRunning());
    Build();
    ShowWindow();
    EXPECT_FALSE(Form().quitButton->isVisibleTo(m_Window.get())) << "the tray's menu quits";
    QSignalSpy hints(m_Window->GetTrayIcon(), &TrayIcon::TrayNotificationShowed);
    for (int close = 0; close < 2; ++close)
    {
        SCOPED_TRACE(close);
        if (!m_Window->isVisible())
            ShowWindow();
        SendDeleteWindow(m_Window->winId());
        ASSERT_TRUE(WaitUntil([this] { return !m_Window->isVisible(); }, 5000)) << "the frame close hides the window";
        EXPECT_EQ(1, hints.count());
        EXPECT_TRUE(Settings::Instance()->GetBoolValue("TrayNotificationDisplayed", false));
        EXPECT_FALSE(Settings::Instance()->GetStringValue("WindowPosition", QString()).isEmpty());
    }

    // A close that does not come from the window system closes.
    ShowWindow();
    EXPECT_TRUE(m_Window->close());
    EXPECT_FALSE(m_Window->isVisible());
    EXPECT_EQ(1, hints.count());
}

TEST_F(MainWindowTest, WithoutANotificationAreaTheCloseSaysOnceHowToComeBackAndTheWindowQuits)
{
    // It takes the keyboard: on a server of its own, where no parallel test takes it away.
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Build();
    ActivateWindow();
    QSignalSpy hints(m_Window->GetTrayIcon(), &TrayIcon::TrayNotificationShowed);
    EXPECT_TRUE(Form().quitButton->isVisibleTo(m_Window.get()));

    // The first close says it, and "Quit" there ends the program.
    {
        DialogAnswer quit(*m_Window, 2);
        QTimer::singleShot(0, [this] { SendDeleteWindow(m_Window->winId()); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
        EXPECT_EQ(0, QCoreApplication::exec());
        EXPECT_EQ(QStringList({"Lumerant keeps running without its window. / This desktop has no notification area: "
                               "start Lumerant again to open the window."}),
                  quit.Messages());
    }
    EXPECT_FALSE(Settings::Instance()->GetBoolValue("TrayNotificationDisplayed", false)) << "no tray hint was shown";
    EXPECT_EQ(0, hints.count());

    // Later closes hide the window without a word.
    {
        DialogAnswer ok(*m_Window, 1);
        SendDeleteWindow(m_Window->winId());
        ASSERT_TRUE(WaitUntil([this] { return !m_Window->isVisible(); }, 5000));
        EXPECT_TRUE(ok.Messages().isEmpty());
        EXPECT_FALSE(Settings::Instance()->GetStringValue("WindowPosition", QString()).isEmpty());
    }

    // Ctrl+Q quits from the window.
    ActivateWindow();
    QTimer::singleShot(0, [this] { QTest::keyClick(m_Window.get(), Qt::Key_Q, Qt::ControlModifier); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(0, QCoreApplication::exec());
}

TEST_F(MainWindowTest, ANotificationAreaThatAppearsTakesOverTheWayBack)
{
    // A notification area: on a server of its own, where no parallel test sees it.
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Build();
    ShowWindow();
    ASSERT_TRUE(Form().quitButton->isVisibleTo(m_Window.get()));
    const FakeSystemTray tray(DisplayName());
    ASSERT_TRUE(tray.IsRunning());
    EXPECT_TRUE(WaitUntil([this] { return !Form().quitButton->isVisibleTo(m_Window.get()); }, 5000));

    QSignalSpy hints(m_Window->GetTrayIcon(), &TrayIcon::TrayNotificationShowed);
    SendDeleteWindow(m_Window->winId());
    ASSERT_TRUE(WaitUntil([this] { return !m_Window->isVisible(); }, 5000));
    EXPECT_EQ(1, hints.count());
    EXPECT_TRUE(Settings::Instance()->GetBoolValue("TrayNotificationDisplayed", false));
}

TEST_F(MainWindowTest, TheTrayHintIsReadableAndTheTrayMenuTakesTheWindowsColours)
{
    // A notification area: on a server of its own, where no parallel test sees it.
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    LoadStyleSheet();
    const FakeSystemTray tray(DisplayName());
    Build();
    ShowWindow();
    SendDeleteWindow(m_Window->winId());
    QWidget* balloon = nullptr;
    ASSERT_TRUE(WaitUntil([&balloon] { return (balloon = ShownBalloon()) != nullptr; }, 5000));
    QLabel* hint = nullptr;
    for (QLabel* label : balloon->findChildren<QLabel*>())
    {
        if (label->text() == "You can manage Lumerant by clicking its icon in the notification area.")
            hint = label;
    }
    ASSERT_NE(nullptr, hint) << "the hint speaks of the notification area";
    const QRect text(hint->mapTo(balloon, QPoint(0, 0)), hint->size());
    EXPECT_GE(TextContrast(balloon->grab().toImage(), text), 4.5) << "the hint's text on its balloon";

    QMenu* menu = static_cast<Win32TrayIcon*>(m_Window->GetTrayIcon())->Menu();
    menu->adjustSize();
    const QImage picture = menu->grab().toImage();
    EXPECT_LT(MostCommonColour(picture, picture.rect()).lightness(), 60) << "dark as the window";
    EXPECT_GE(TextContrast(picture, picture.rect()), 4.5) << "the entries' text";
}

TEST_F(MainWindowTest, KeyboardFocusIsFramedAndAClickTakesTheFrameAway)
{
    // It takes the keyboard: on a server of its own, where no parallel test takes it away.
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    LoadStyleSheet();
    Build();
    ActivateWindow();
    struct Case
    {
        const char* name;
        int tab;
    };
    for (const Case c : {Case{"previewButton", 0}, Case{"wallpapersListView", 0}, Case{"opModeWallpaperOnly", 3},
                         Case{"sortByComboBox", 0}, Case{"checkForUpdatesButton", 3}})
    {
        SCOPED_TRACE(c.name);
        Form().tabs->setCurrentIndex(c.tab);
        auto* widget = m_Window->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(nullptr, widget);
        Form().tabs->setFocus(Qt::MouseFocusReason);
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(widget->hasFocus());
        EXPECT_TRUE(WaitUntil([this, widget] { return FramedAllAround(*m_Window, *widget); }, 2000))
            << "Tab frames the widget";
        Form().tabs->setFocus(Qt::MouseFocusReason);
        widget->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(WaitUntil([this, widget] { return !FramedAnywhere(*m_Window, *widget); }, 2000))
            << "a click leaves no frame";
    }
}

TEST_F(MainWindowTest, TrayQuitWaitsWhileASceneLoadsElseSavesThePositionAndEnds)
{
    Build();
    ShowWindow();
    Settings::Instance()->SetStringValue("WindowPosition", QString());
    // Loading: the scene's load waits for the test's permission.
    QVariantHash held;
    held.insert(QStringLiteral("code"), 9);
    held.insert(QStringLiteral("name"), QStringLiteral("Held"));
    held.insert(QStringLiteral("class"), QString::fromLatin1(TestSceneWallpaper::kClassName));
    held.insert(QStringLiteral("options"), QVariantHash{{QStringLiteral("hold"), QStringLiteral("1")}});
    Controller()->OnNextProductChanged(std::make_shared<PSProduct>(held));
    ASSERT_EQ(ScreensaverController::Loading, Controller()->GetState());
    QTimer::singleShot(0, [this] { MenuAction(*m_Window, TrayIcon::Quit)->trigger(); });
    QTimer::singleShot(300, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(7, QCoreApplication::exec()) << "quit while loading does nothing";
    EXPECT_TRUE(Settings::Instance()->GetStringValue("WindowPosition", QString()).isEmpty());

    static_cast<TestSceneWallpaper*>(Controller()->GetScreensaver())->App()->allowLoad = true;
    WaitForState(ScreensaverController::Playing);
    QTimer::singleShot(0, [this] { MenuAction(*m_Window, TrayIcon::Quit)->trigger(); });
    QTimer::singleShot(3000, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(0, QCoreApplication::exec());
    EXPECT_FALSE(Settings::Instance()->GetStringValue("WindowPosition", QString()).isEmpty());
}

TEST_F(MainWindowTest, TrayOpenShowsRaisesAndActivatesTheWindowOnTheFirstTab)
{
    // It takes the keyboard: on a server of its own, where no parallel test takes it away.
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Build();
    QWidget other;
    for (const bool click : {true, false})
    {
        SCOPED_TRACE(click ? "icon click" : "Open Lumerant");
        const auto open = [this, click] {
            if (click)
                emit m_Window->GetTrayIcon()->TrayIconClicked();
            else
                MenuAction(*m_Window, TrayIcon::OpenApplication)->trigger();
        };

        // Hidden: it shows on the scene information.
        m_Window->hide();
        Form().tabs->setCurrentIndex(3);
        PostedEvents();
        open();
        EXPECT_TRUE(m_Window->isVisible());
        EXPECT_EQ(0, Form().tabs->currentIndex());
        EXPECT_EQ(QStringList({"PreferencesTabShowed:TAB_SCENEINFO", "WallpaperSelectionOpened:"}), PostedEvents());

        // Behind another window: it comes to the front with the keyboard.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Window.get()));
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        open();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_Window.get()));
        EXPECT_EQ(QStringList({"WallpaperSelectionOpened:"}), PostedEvents());
    }
}

TEST_F(MainWindowTest, TrayPauseResumeAndScreenSaverDriveTheRunningHost)
{
    Build();
    Start();
    PostedEvents();
    MenuAction(*m_Window, TrayIcon::PauseWallpaper)->trigger();
    EXPECT_TRUE(Controller()->GetScreensaver()->m_Paused);
    WaitForState(ScreensaverController::Paused);
    EXPECT_EQ(1, Win32IconController::Instance()->GetState());
    EXPECT_TRUE(Form().pauseButton->property("highlighted").toBool());

    m_Window->on_trayMenuResumeWallpaper();
    EXPECT_FALSE(Controller()->GetScreensaver()->m_Paused);
    WaitForState(ScreensaverController::Playing);
    EXPECT_EQ(0, Win32IconController::Instance()->GetState());
    EXPECT_EQ(QStringList({"WallpaperPaused:", "WallpaperResumed:"}), PostedEvents());

    MenuAction(*m_Window, TrayIcon::StartScreensaver)->trigger();
    EXPECT_TRUE(Controller()->GetScreensaver()->m_ScreensaverMode);
    WaitForState(ScreensaverController::Screensaver);
}

TEST_F(MainWindowTest, TabsReportTheirNamesAndTheScreenSaverTabWarnsInWallpaperOnlyMode)
{
    Build();
    ShowWindow();
    PostedEvents();
    struct Case
    {
        int tab;
        int mode;
        bool warning;
    };
    for (const Case& c : {Case{2, 1, true}, Case{1, 1, false}, Case{2, 0, false}, Case{4, 2, false}, Case{3, 2, false},
                          Case{0, 2, false}})
    {
        SCOPED_TRACE(c.tab);
        Settings::Instance()->SetOperationMode(c.mode);
        Form().tabs->setCurrentIndex(c.tab);
        if (c.tab == 2)
        {
            EXPECT_EQ(c.warning, Form().wallpaperOnlyWarning->isVisibleTo(m_Window.get()));
        }
    }
    m_Window->CurrentTabChanged(9);
    EXPECT_EQ(QStringList({"PreferencesTabShowed:TAB_SCREENSAVER", "PreferencesTabShowed:TAB_PLAYLISTS",
                           "PreferencesTabShowed:TAB_SCREENSAVER", "PreferencesTabShowed:TAB_SOUNDS",
                           "PreferencesTabShowed:TAB_PREFERENCES", "PreferencesTabShowed:TAB_SCENEINFO",
                           "PreferencesTabShowed:UNKNOWN"}),
              PostedEvents());
}

TEST_F(MainWindowTest, ShiftDOpensTheAdvancedSettingsOnlyOnThePreferencesTab)
{
    // It takes the keyboard: on a server of its own, where no parallel test takes it away.
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Build();
    ActivateWindow();
    for (int tab = 0; tab < 5; ++tab)
    {
        SCOPED_TRACE(tab);
        Form().tabs->setCurrentIndex(tab);
        QTest::keyClick(m_Window.get(), Qt::Key_D, Qt::ShiftModifier);
        EXPECT_EQ(tab == 3 ? 1 : 0, m_Window->findChildren<AdvancedSettingsOverlay*>().size());
        for (AdvancedSettingsOverlay* overlay : m_Window->findChildren<AdvancedSettingsOverlay*>())
            delete overlay;
    }
}

TEST_F(MainWindowTest, UpdateInformationIsOnlyLogged)
{
    Build();
    MessageCapture capture;
    m_Window->OnUpdateInfoReceived(true, false);
    EXPECT_EQ(1, MessageCapture::Containing({"OnUpdateInfoReceived : Has app update true"}).size());
    EXPECT_EQ(1, MessageCapture::Containing({"OnUpdateInfoReceived : Has scene updates false"}).size());
}

namespace
{
// Marks every text it is asked for, so that renewed texts show.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return QStringLiteral("~") + QString::fromUtf8(sourceText);
    }
};
}

// A language change renews the form's, the tray's and the tag buttons' texts
// and the language the style sheet selects the preview button by.
TEST_F(MainWindowTest, RenewedTextsComeFromTheInstalledTranslations)
{
    Build();
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    m_Window->RenewTexts(QStringLiteral("de"));
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(Form().allWallpapersButton->text(), "~All Scenes");
    EXPECT_EQ(m_Window->GetTrayIcon()->MenuItemText(TrayIcon::Quit).left(1), "~");
    EXPECT_EQ(Form().previewButton->property("lang").toString(), "de");
}
