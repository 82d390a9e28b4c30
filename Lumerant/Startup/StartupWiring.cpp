#include "StartupWiring.h"

#include "PSTagController.h"
#include "PlaylistController.h"
#include "ProductManager.h"
#include "QGlobalShortcut.h"
#include "ScreensaverController.h"
#include "Settings.h"

#include <CDisplayWindowList.h>

#include <QDebug>
#include <QKeySequence>

bool InitProductManager()
{
    ProductManager* manager = ProductManager::Instance();
    // Paused playback does not count towards the cycling period.
    QObject::connect(ScreensaverController::Instance(), &ScreensaverController::StateChanged, manager,
                     &ProductManager::OnPlaybackStateChanged);
    qDebug() << "InitProductManager" << ":" << "Loading products.";
    if (!manager->LoadProducts())
        return false;
    PlaylistController* playlists = PlaylistController::Instance();
    if (playlists->GetPlaylists().empty())
        playlists->CreateBuiltInPlaylists(manager->GetBuiltInProducts()->GetIds());
    Settings* settings = Settings::Instance();
    const int playlistId = settings->GetPlaylistID();
    if (playlistId == PlaylistController::AllScenesPlaylistId || playlists->FindPlaylist(playlistId))
        manager->LoadCurrentPlaylist();
    else
    {
        settings->SetPlaylistID(0);
        manager->SetPlaylist(manager->GetBuiltInProducts());
    }
    const std::shared_ptr<PSTagController> tags = PSTagController::Instance();
    manager->SetFilterProcessor(tags->GetSelectedTags().empty() ? nullptr : tags);
    manager->UpdateProductList();
    manager->SelectStartupProduct();
    return true;
}

void StartStartupProduct()
{
    ProductManager* manager = ProductManager::Instance();
    ScreensaverController* controller = ScreensaverController::Instance();
    controller->OnNextProductChanged(manager->GetNextProduct());
    QObject::connect(manager, &ProductManager::NextProductChanged, controller,
                     &ScreensaverController::OnNextProductChanged);
}

void WireScreensaverController()
{
    ScreensaverController* controller = ScreensaverController::Instance();
    controller->StartInputPump();
    controller->StartIdleCheck();
    Settings* settings = Settings::Instance();
    auto* shortcut = new QGlobalShortcut(controller);
    controller->SetShortcut(shortcut);
    shortcut->setShortcut(QKeySequence::fromString(settings->GetScreensaverShortcut(), QKeySequence::PortableText));
    QObject::connect(settings, &Settings::ScreensaverShortcutChanged, controller,
                     &ScreensaverController::OnShortcutChanged);
    QObject::connect(shortcut, &QGlobalShortcut::activated, controller, &ScreensaverController::StartScreensaverMode);
}

void HideDisplayWindows()
{
    for (CDisplayWindowEntry& entry : CDisplayWindowList::Instance()->entries)
    {
        entry.active = false;
        entry.wallpaperWindow->SetVisible(false);
        entry.screensaverWindow->SetVisible(false);
    }
}
