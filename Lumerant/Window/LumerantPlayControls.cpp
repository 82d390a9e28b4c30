// The bottom bar of the main window: the playing scene's name, play, pause,
// next, preview, cycle and shuffle, the tray's play actions, the prompt that
// leaves the screen-saver-only mode and the application icon's state.

#include "Lumerant.h"

#include "AnalyticsEvents.h"
#include "OverlayDialog.h"
#include "PlaylistController.h"
#include "PlaylistEditor.h"
#include "PreviewWindow.h"
#include "ProductManager.h"
#include "ScreensaverController.h"
#include "Settings.h"
#include "TrayIcon.h"
#include "PreviewVideo.h"
#include "WallpaperListModel.h"
#include "Win32IconController.h"
#include "ui_Lumerant.h"

#include <QDebug>

namespace
{
ScreensaverController* Controller()
{
    return ScreensaverController::Instance();
}

// Whether the scene's content is being downloaded or installed.
bool IsBusy(const PSProductPtr& product)
{
    const auto* content = product ? dynamic_cast<const HostedProduct*>(product->GetHostedContent().get()) : nullptr;
    return content && content->m_State >= 1 && content->m_State <= 4;
}

// Gives the button's dynamic properties to the style again.
void Repolish(QPushButton* button)
{
    button->setStyleSheet(QStringLiteral("QPushButton {}"));
}
}

void Lumerant::UpdateControls()
{
    ScreensaverController* controller = Controller();
    Settings* settings = Settings::Instance();
    const PSProductPtr selected = GetSelectedProduct();
    const PSProductPtr& current = controller->GetCurrentProduct();
    const int mode = settings->GetOperationMode();
    const bool playsSelectedList = m_sceneListFocus ? settings->GetPlaylistID() == 1
                                                    : m_playlistEditor && m_playlistEditor->IsCurrentPlaylist();
    const bool loading = !current || controller->GetState() == ScreensaverController::Loading;
    const bool stopped = !loading && controller->CurrentProductFailed();
    const bool selectedIsPlaying = selected && selected == current && playsSelectedList && !stopped;
    const bool busy = IsBusy(selected);
    const bool startsScreensaver = mode == 2 || (selectedIsPlaying && mode != 1);

    if (loading)
        ui->currentWallpaperName->setText(tr("Loading..."));
    else if (stopped)
        ui->currentWallpaperName->setText(tr("Stopped: %1").arg(current->GetName()));
    else
        ui->currentWallpaperName->setText(current->GetName());
    ui->currentWallpaperName->setEnabled(!loading && !stopped);

    const QString variant = startsScreensaver ? QStringLiteral("_scr") : QString();
    QIcon icon;
    icon.addPixmap(QPixmap(QStringLiteral(":/Lumerant/Buttons/play%1@2x.png").arg(variant)), QIcon::Normal);
    icon.addPixmap(QPixmap(QStringLiteral(":/Lumerant/Buttons/play%1_disabled@2x.png").arg(variant)), QIcon::Disabled);
    ui->playButton->setIcon(icon);
    if (!icon.availableSizes().isEmpty())
    {
        // The pictures are drawn at twice the size shown.
        const QSize size = icon.availableSizes().first();
        ui->playButton->setIconSize(QSize(qRound(size.width() / 2.0), qRound(size.height() / 2.0)));
    }

    ui->pauseButton->setEnabled(!loading && mode != 2);
    ui->playButton->setEnabled(!loading && !busy && selected);
    ui->nextButton->setEnabled(!loading && mode != 2);
    ui->previewButton->setEnabled(selected && selected != current);

    // While the content downloads, the button keeps what it showed before.
    if (!busy)
    {
        ui->playButton->setProperty("highlighted", false);
        ui->playButton->setProperty("highlighted_scr", false);
        ui->playButton->setProperty(startsScreensaver ? "highlighted_scr" : "highlighted", selectedIsPlaying);
        Repolish(ui->playButton);
        ui->playButton->setToolTip(startsScreensaver ? tr("Start screen saver") : tr("Start selected scene"));
    }

    ui->pauseButton->setProperty("highlighted", controller->GetState() == ScreensaverController::Paused);
    Repolish(ui->pauseButton);

    ui->cycleButton->setChecked(settings->GetCycleWallpapers());
    ui->shuffleButton->setEnabled(settings->GetCycleWallpapers());
    ui->shuffleButton->setChecked(settings->GetShuffleWallpapers());
    UpdateShowCurrentButton();
}

void Lumerant::RefreshState()
{
    RefreshSceneList();
    UpdateControls();
    UpdateIconState();
    if (m_trayIcon)
        m_trayIcon->SetMenuItemEnabled(TrayIcon::StartScreensaver, Settings::Instance()->GetOperationMode() != 1);
    if (auto* content = qobject_cast<WallpaperListModel*>(ui->playlistView->model()))
    {
        content->RefreshAll();
        content->m_markCurrentProduct = m_playlistEditor && m_playlistEditor->IsCurrentPlaylist();
    }
    PlaylistController* playlists = PlaylistController::Instance();
    if (playlists->rowCount() > 0)
        emit playlists->dataChanged(playlists->index(0), playlists->index(playlists->rowCount() - 1));
}

void Lumerant::OnNextProductChanged(PSProductPtr)
{
    RefreshState();
}

void Lumerant::UpdateIconState()
{
    int state = 0;
    if (Settings::Instance()->GetOperationMode() == 2)
        state = 2;
    else if (Controller()->GetState() == ScreensaverController::Paused)
        state = 1;
    Win32IconController::Instance()->SetState(state);
}

bool Lumerant::AskToEnableWallpaperMode()
{
    OverlayDialog* dialog = OverlayDialog::Create(tr("The \"Screen saver only\" mode has been selected."),
                                                  tr("Set up the \"Live wallpaper and screen saver\" mode?"),
                                                  {tr("Yes"), tr("No")});
    return dialog && dialog->Show() == 1;
}

void Lumerant::ResumeRunningHost()
{
    if (ScenePlayer* host = Controller()->GetPlayer())
        host->SetWallpaperState(true, false);
}

void Lumerant::PlayButtonClicked()
{
    const PSProductPtr selected = GetSelectedProduct();
    if (!selected)
    {
        qDebug() << "PlayButtonClicked" << ":" << "selected == nullptr";
        return;
    }
    ScreensaverController* controller = Controller();
    if (controller->GetState() == ScreensaverController::Loading)
        return;
    const TStoreProductPtr& content = selected->GetHostedContent();
    if (content && !content->IsInstalled())
    {
        AskToInstall(selected);
        return;
    }

    Settings* settings = Settings::Instance();
    if (m_sceneListFocus)
        settings->SetPlaylistID(1);
    else
    {
        const auto& playlists = PlaylistController::Instance()->GetPlaylists();
        const int row = m_playlistEditor->SelectedPlaylistRow();
        if (row >= 0 && row < static_cast<int>(playlists.size()))
            settings->SetPlaylistID(playlists[row].id);
    }
    ProductManager* manager = ProductManager::Instance();
    manager->LoadCurrentPlaylist();

    const int mode = settings->GetOperationMode();
    if (selected != controller->GetCurrentProduct())
    {
        manager->SetNextProduct(selected);
        manager->SaveProductChangeDate();
        return;
    }
    if (mode == 2)
    {
        controller->StartScreensaverMode();
        return;
    }
    RefreshState();
    if (controller->GetState() == ScreensaverController::Paused)
        ResumeRunningHost();
    if (ui->playButton->property("highlighted_scr").toBool() && mode != 1)
        controller->StartScreensaverMode();
}

void Lumerant::PauseButtonClicked()
{
    ScreensaverController* controller = Controller();
    ScenePlayer* host = controller->GetPlayer();
    if (!host)
        return;
    switch (controller->GetState())
    {
    case ScreensaverController::Idle:
        Settings::Instance()->SetOperationMode(0);
        break;
    case ScreensaverController::Paused:
        ResumeRunningHost();
        break;
    default:
        host->SetWallpaperState(host->IsWallpaperEnabled(), true);
        break;
    }
}

void Lumerant::NextButtonClicked()
{
    ProductManager* manager = ProductManager::Instance();
    const PSProductListPtr& playlist = manager->GetPlaylist();
    if (!playlist || playlist->Size() == 0)
    {
        qDebug() << "NextButtonClicked" << ":" << "Playlist is empty.";
        return;
    }
    const PSProductPtr& current = Controller()->GetCurrentProduct();
    const PSProductPtr next = playlist->GetNextProduct(current, Settings::Instance()->GetShuffleWallpapers());
    if (!next || next == current)
    {
        qDebug() << "NextButtonClicked" << ":" << "Failed to choose next wallpaper.";
        return;
    }
    manager->SetNextProduct(next);
    manager->SaveProductChangeDate();
}

void Lumerant::PreviewButtonClicked()
{
    const PSProductPtr selected = GetSelectedProduct();
    if (!selected)
    {
        qDebug() << "PreviewButtonClicked" << ":" << "selected == nullptr";
        return;
    }
    auto* preview = new PreviewWindow();
    preview->showFullScreen();
    connect(preview, &PreviewWindow::interacted, preview, [preview] {
        preview->close();
        preview->deleteLater();
    });
    if (PreviewVideo* player = preview->Player())
        player->Play(selected, true);
}

void Lumerant::CycleButtonClicked()
{
    Settings::Instance()->SetCycleWallpapers(ui->cycleButton->isChecked());
    UpdateControls();
    ProductManager* manager = ProductManager::Instance();
    manager->SaveProductChangeDate();
    manager->RestartCycleTimer();
    SendEvent(AnalyticsEvents::CycleProductsChanged, "");
}

void Lumerant::ShuffleButtonClicked()
{
    Settings::Instance()->SetShuffleWallpapers(ui->shuffleButton->isChecked());
    UpdateControls();
}

void Lumerant::on_trayMenuPlayWallpaper()
{
    if (Settings::Instance()->GetOperationMode() == 2 && AskToEnableWallpaperMode())
        Settings::Instance()->SetOperationMode(0);
}

void Lumerant::on_trayMenuPauseWallpaper()
{
    ScreensaverController* controller = Controller();
    const ScreensaverController::State state = controller->GetState();
    ScenePlayer* host = controller->GetPlayer();
    if (state != ScreensaverController::Idle && state != ScreensaverController::Paused && host)
        host->SetWallpaperState(host->IsWallpaperEnabled(), true);
    SendEvent(AnalyticsEvents::WallpaperPaused, "");
}

void Lumerant::on_trayMenuResumeWallpaper()
{
    if (Controller()->GetState() == ScreensaverController::Paused)
        ResumeRunningHost();
    SendEvent(AnalyticsEvents::WallpaperResumed, "");
}

void Lumerant::on_trayMenuStartScreensaver()
{
    if (Controller()->GetState() != ScreensaverController::Loading)
        Controller()->StartScreensaverMode();
}
