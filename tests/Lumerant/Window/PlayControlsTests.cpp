// The bottom bar: play, pause, next, preview, cycle and shuffle, the play
// icon's modes, the prompt that leaves the screen-saver-only mode, and a
// scene that could not start.

#include "WindowTest.h"

#include "LMScreensaver.h"
#include "PreviewWindow.h"
#include "Win32TrayIcon.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace
{
class PlayControlsTest : public WindowTest
{
protected:
    void SelectRow(int row)
    {
        QListView* view = Form().wallpapersListView;
        view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
    }

    // Selects the playing scene in the scene list.
    void SelectCurrent() { SelectRow(Manager()->GetProductList()->IndexOf(Controller()->GetCurrentProduct())); }

    // Selects a scene other than the playing one (a built-in one).
    PSProductPtr SelectOther()
    {
        const int current = Manager()->GetProductList()->IndexOf(Controller()->GetCurrentProduct());
        SelectRow(current == 0 ? 1 : 0);
        return m_Window->GetSelectedProduct();
    }

    bool ShowsScreensaverIcon()
    {
        const QImage shown = Form().playButton->icon().pixmap(QSize(40, 40)).toImage();
        return shown == QImage(QStringLiteral(":/Lumerant/Buttons/play_scr@2x.png")).convertToFormat(shown.format());
    }
};
}

TEST_F(PlayControlsTest, PlayInScreensaverOnlyModeStartsTheScreensaverForTheCurrentSceneElseSwitches)
{
    Build();
    ShowWindow();
    Start();
    Settings::Instance()->SetOperationMode(2);
    WaitForState(ScreensaverController::Idle);
    EXPECT_FALSE(Form().pauseButton->isEnabled());
    EXPECT_FALSE(Form().nextButton->isEnabled());
    SelectCurrent();
    EXPECT_TRUE(ShowsScreensaverIcon());

    Form().playButton->click();
    EXPECT_TRUE(Controller()->GetScreensaver()->m_ScreensaverMode);
    WaitForState(ScreensaverController::Screensaver);
}

TEST_F(PlayControlsTest, PlayOfTheCurrentSceneStartsTheScreensaverUnlessTheModeIsWallpaperOnly)
{
    Build();
    ShowWindow();
    Start();
    SelectCurrent();
    EXPECT_TRUE(ShowsScreensaverIcon());
    EXPECT_EQ("Start screen saver", Form().playButton->toolTip());
    EXPECT_TRUE(Form().playButton->property("highlighted_scr").toBool());
    EXPECT_FALSE(Form().playButton->property("highlighted").toBool());
    EXPECT_FALSE(Form().previewButton->isEnabled()) << "the playing scene needs no preview";
    EXPECT_EQ(Controller()->GetCurrentProduct()->GetName(), Form().currentWallpaperName->text());

    Settings::Instance()->SetOperationMode(1);
    EXPECT_FALSE(ShowsScreensaverIcon());
    EXPECT_EQ("Start selected scene", Form().playButton->toolTip());
    EXPECT_TRUE(Form().playButton->property("highlighted").toBool());
    Form().playButton->click();
    EXPECT_FALSE(Controller()->GetScreensaver()->m_ScreensaverMode) << "mode 1 starts nothing";

    Settings::Instance()->SetOperationMode(0);
    Form().playButton->click();
    EXPECT_TRUE(Controller()->GetScreensaver()->m_ScreensaverMode);
}

TEST_F(PlayControlsTest, PlayResumesAPausedCurrentSceneAndSwitchesToAnother)
{
    Build();
    ShowWindow();
    Start();
    SelectCurrent();
    Form().pauseButton->click();
    WaitForState(ScreensaverController::Paused);
    EXPECT_TRUE(Form().pauseButton->property("highlighted").toBool());
    Settings::Instance()->SetOperationMode(1);

    Form().playButton->click();
    WaitForState(ScreensaverController::Playing);
    EXPECT_FALSE(Controller()->GetScreensaver()->m_Paused);

    const PSProductPtr other = SelectOther();
    EXPECT_TRUE(Form().previewButton->isEnabled());
    EXPECT_FALSE(Form().playButton->property("highlighted").toBool());
    Form().playButton->click();
    EXPECT_EQ(other, Manager()->GetNextProduct());
    WaitForScene(other);
    EXPECT_EQ(1, Settings::Instance()->GetPlaylistID());
}

TEST_F(PlayControlsTest, PauseInIdleBringsTheWallpaperBackAndOtherwisePausesOrResumes)
{
    Build();
    ShowWindow();
    Start();
    Form().pauseButton->click();
    WaitForState(ScreensaverController::Paused);
    Form().pauseButton->click();
    WaitForState(ScreensaverController::Playing);

    Settings::Instance()->SetOperationMode(2);
    WaitForState(ScreensaverController::Idle);
    m_Window->PauseButtonClicked();
    EXPECT_EQ(0, Settings::Instance()->GetOperationMode());
}

TEST_F(PlayControlsTest, WhileTheSelectedSceneDownloadsPlayIsDisabledAndKeepsItsHighlight)
{
    Build();
    ShowWindow();
    Start();
    SelectRow(Manager()->GetProductList()->IndexOf(Product(5)));
    const QVariant highlighted = Form().playButton->property("highlighted");
    const QString tip = Form().playButton->toolTip();
    ASSERT_TRUE(Form().playButton->isEnabled());

    for (const HostedProduct::State state : {HostedProduct::Starting, HostedProduct::Downloading, HostedProduct::Installing})
    {
        m_Echo->m_State = state;
        Settings::Instance()->SetOperationMode(2); // would light the screen-saver icon and tip
        EXPECT_FALSE(Form().playButton->isEnabled()) << state;
        EXPECT_EQ(highlighted, Form().playButton->property("highlighted"));
        EXPECT_EQ(tip, Form().playButton->toolTip());
        Settings::Instance()->SetOperationMode(0);
    }
    m_Echo->m_State = HostedProduct::Failed;
    emit Store::Instance()->DownloadStateChanged(m_Echo);
    EXPECT_TRUE(Form().playButton->isEnabled());
}

TEST_F(PlayControlsTest, UncheckingCycleDisablesShuffleAndKeepsItsCheck)
{
    Build();
    ShowWindow();
    PostedEvents();
    Form().cycleButton->setChecked(false);
    Form().cycleButton->click();
    Form().shuffleButton->click();
    EXPECT_TRUE(Settings::Instance()->GetCycleWallpapers());
    EXPECT_TRUE(Settings::Instance()->GetShuffleWallpapers());
    EXPECT_TRUE(Manager()->IsCycleTimerRunning());

    Form().cycleButton->click();

    EXPECT_FALSE(Settings::Instance()->GetCycleWallpapers());
    EXPECT_FALSE(Form().shuffleButton->isEnabled());
    EXPECT_TRUE(Form().shuffleButton->isChecked());
    EXPECT_TRUE(Settings::Instance()->GetShuffleWallpapers());
    EXPECT_FALSE(Manager()->IsCycleTimerRunning());
    EXPECT_EQ(QStringList({"CycleProductsChanged:", "CycleProductsChanged:"}), PostedEvents());
}

TEST_F(PlayControlsTest, TrayPlayInScreensaverOnlyModeAsksAndSetsTheWallpaperModeOnlyOnYes)
{
    Build();
    ShowWindow();
    auto* tray = static_cast<Win32TrayIcon*>(m_Window->GetTrayIcon());
    struct Case
    {
        int answer;
        int mode;
    };
    for (const Case c : {Case{2, 2}, Case{0, 2}, Case{1, 0}})
    {
        SCOPED_TRACE(c.answer);
        Settings::Instance()->SetOperationMode(2);
        DialogAnswer answer(*m_Window, c.answer);
        emit tray->MenuItemActivated(TrayIcon::PlayWallpaper);
        EXPECT_EQ(QStringList({"The \"Screen saver only\" mode has been selected. / "
                               "Set up the \"Live wallpaper and screen saver\" mode?"}),
                  answer.Messages());
        EXPECT_EQ(c.mode, Settings::Instance()->GetOperationMode());
    }
    DialogAnswer none(*m_Window, 1);
    emit tray->MenuItemActivated(TrayIcon::PlayWallpaper);
    EXPECT_TRUE(none.Messages().isEmpty()) << "no question outside the screen-saver-only mode";
}

TEST_F(PlayControlsTest, NextSwitchesToTheFollowingSceneOfThePlaylist)
{
    Build();
    ShowWindow();
    Start();
    const PSProductPtr current = Controller()->GetCurrentProduct();
    const PSProductListPtr playlist = Manager()->GetPlaylist();
    const PSProductPtr expected = playlist->At((playlist->IndexOf(current) + 1) % playlist->Size());
    Form().nextButton->click();
    EXPECT_EQ(expected, Manager()->GetNextProduct());
    WaitForScene(expected);
}

TEST_F(PlayControlsTest, WithoutSelectionOrPlaylistTheActionsOnlyLog)
{
    // No catalogue loaded: nothing to select and no playlist.
    m_Window = std::make_unique<Lumerant>();
    m_Window->Init();
    MessageCapture capture;
    m_Window->PlayButtonClicked();
    m_Window->PreviewButtonClicked();
    m_Window->NextButtonClicked();
    EXPECT_EQ(1, MessageCapture::Containing({"PlayButtonClicked : selected == nullptr"}).size());
    EXPECT_EQ(1, MessageCapture::Containing({"PreviewButtonClicked : selected == nullptr"}).size());
    EXPECT_EQ(1, MessageCapture::Containing({"NextButtonClicked : Playlist is empty."}).size());
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return qobject_cast<PreviewWindow*>(w); }));
    EXPECT_EQ(ScreensaverController::None, Controller()->GetState());
}

TEST_F(PlayControlsTest, PreviewOpensAFullScreenWindowThatAKeyCloses)
{
    Build();
    ShowWindow();
    SelectRow(1);
    Form().previewButton->click();
    PreviewWindow* preview = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        preview = preview ? preview : qobject_cast<PreviewWindow*>(widget);
    ASSERT_TRUE(preview);
    QPointer<PreviewWindow> guard(preview);
    EXPECT_TRUE(preview->isFullScreen());
    EXPECT_EQ(ScreensaverController::None, Controller()->GetState()) << "the scene itself is not started";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    QTest::keyClick(preview, Qt::Key_Space);
    EXPECT_FALSE(preview->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(PlayControlsTest, ASceneWhoseHostCannotBeMadeShowsStoppedAndTheLogSaysWhy)
{
    // Foxtrot names a scene class the program does not have.
    WriteFile(QStringLiteral("Wallpapers.plist"),
              CatalogueFixtures::Catalogue({Scene(1, "Alpha", {"forest"}), CatalogueFixtures::Entry(7, "Foxtrot")}));
    Build();
    ShowWindow();
    Start();
    MessageCapture capture;
    SelectRow(1);
    const PSProductPtr foxtrot = m_Window->GetSelectedProduct();
    ASSERT_EQ("Foxtrot", foxtrot->GetName());
    Form().playButton->click();
    ASSERT_TRUE(WaitUntil(
        [] { return Controller()->GetState() == ScreensaverController::None && Controller()->CurrentProductFailed(); },
        30000));

    EXPECT_EQ(foxtrot, Controller()->GetCurrentProduct());
    EXPECT_EQ("Stopped: Foxtrot", Form().currentWallpaperName->text());
    EXPECT_FALSE(Form().currentWallpaperName->isEnabled());
    EXPECT_FALSE(Form().playButton->property("highlighted").toBool());
    EXPECT_FALSE(Form().playButton->property("highlighted_scr").toBool());
    const QAbstractItemModel* model = Form().wallpapersListView->model();
    EXPECT_FALSE(model->index(1, 0).data(WallpaperListModel::IsCurrentRole).toBool()) << "no playing badge";
    EXPECT_EQ("Could not start", Form().siStatusLabel->text());
    EXPECT_EQ(1, MessageCapture::Containing(
                     {"Can't create wallpaper FoxtrotWallpaper : the program has no scene of that class."})
                     .size());

    // A scene that starts is shown playing again.
    SelectRow(0);
    Form().playButton->click();
    WaitForScene(Product(1));
    EXPECT_EQ("Alpha", Form().currentWallpaperName->text());
    EXPECT_TRUE(Form().currentWallpaperName->isEnabled());
    EXPECT_TRUE(model->index(0, 0).data(WallpaperListModel::IsCurrentRole).toBool());
}
