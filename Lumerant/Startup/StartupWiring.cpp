#include "StartupWiring.h"

#include "HostedProduct.h"
#include "PSProductList.h"
#include "PSTagController.h"
#include "PlaylistController.h"
#include "ProductManager.h"
#include "QGlobalShortcut.h"
#include "ScreensaverController.h"
#include "Settings.h"

#include <CDisplayWindowList.h>

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QKeySequence>
#include <QTimer>

bool InitProductManager()
{
    ProductManager* manager = ProductManager::Instance();
    // Paused playback does not count towards the cycling period.
    QObject::connect(ScreensaverController::Instance(), &ScreensaverController::StateChanged, manager,
                     &ProductManager::OnPlaybackStateChanged);
    qDebug() << "InitProductManager" << ":" << "Loading products.";
    if (!manager->LoadProducts())
        return false;
    qDebug() << "InitProductManager" << ":" << "Initializing playlist.";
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
    qDebug() << "InitProductManager" << ":" << "Selecting startup product.";
    manager->SelectStartupProduct();
    PSProductPtr last = manager->GetCurrentProduct();
    if (!last && manager->GetAllProducts())
        last = manager->GetAllProducts()->FindById(settings->GetWallpaperNumber());
    if (last)
        qDebug() << "InitProductManager" << ":" << "Last set product: " << last->GetName();
    if (!manager->GetNextProduct())
    {
        qDebug() << "InitProductManager" << ":" << "Failed to select startup product.";
        return false;
    }
    qDebug() << "InitProductManager" << ":" << "Selected:" << manager->GetNextProduct()->GetName();
    return true;
}

void LoadStyleSheet()
{
    QFile file(QStringLiteral(":/Lumerant/Lumerant.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
}

HostedProduct* FindSceneUpdate(const PSProduct& product)
{
    auto* hosted = dynamic_cast<HostedProduct*>(product.GetHostedContent().get());
    if (!hosted || hosted->m_InstalledVersion.empty() || !hosted->IsUpdateAvailable() ||
        hosted->m_ServerVersion.empty() || !hosted->IsSupportedVersion(hosted->m_ServerVersion))
        return nullptr;
    return hosted;
}

bool UpdateInstalledScenes(QObject* parent)
{
    ProductManager* manager = ProductManager::Instance();
    ScreensaverController* controller = ScreensaverController::Instance();
    const PSProductListPtr& all = manager->GetAllProducts();
    if (!all || all->Size() == 0)
        return false;
    bool updating = false;
    PSProductPtr onDesktop;
    for (size_t index = 0; index < all->Size(); ++index)
    {
        const PSProductPtr product = all->At(index);
        HostedProduct* update = FindSceneUpdate(*product);
        if (!update)
            continue;
        updating = true;
        if (product == controller->GetCurrentProduct())
            onDesktop = product;
        else
            update->Download();
    }
    if (!onDesktop)
        return updating;
    // The scene's files are replaced only once another scene took its place.
    auto* timer = new QTimer(parent);
    const TStoreProductPtr content = onDesktop->GetHostedContent();
    QObject::connect(timer, &QTimer::timeout, timer, [manager, controller, onDesktop, content, timer]() {
        if (controller->GetState() == ScreensaverController::Loading)
            return;
        manager->UpdateNextProduct(onDesktop);
        static_cast<HostedProduct*>(content.get())->Download();
        timer->stop();
        timer->deleteLater();
    });
    timer->start(1000);
    return updating;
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
