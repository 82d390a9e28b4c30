// Scene settings dialogs and the downloadable content of scenes: removal,
// the question to install, and the refresh after a download's progress.

#include "Lumerant.h"

#include "AnalyticsEvents.h"
#include "DownloadServerSettings.h"
#include "LMScreensaverSettingsDialog.h"
#include "OverlayDialog.h"
#include "PlaylistEditor.h"
#include "ProductManager.h"
#include "SceneLibrary.h"
#include "ScreensaverController.h"

#include <filesystem>

namespace
{
std::shared_ptr<HostedProduct> ContentOf(const PSProductPtr& product)
{
    return std::dynamic_pointer_cast<HostedProduct>(product->GetHostedContent());
}

// The analytics label of a scene: its content's id, else its class.
std::string EventLabel(const PSProduct& product)
{
    const TStoreProductPtr& content = product.GetHostedContent();
    return content ? content->GetId() : product.GetClassName();
}

// Whether a host still runs the content (the playing one, or the one a fade leaves).
bool InUse(const HostedProduct& content)
{
    const ScenePlayer* host = ScreensaverController::Instance()->GetPlayer();
    return host && host->GetProduct() && host->GetProduct()->GetHostedContent().get() == &content;
}
}

void Lumerant::SettingsButtonClicked(PSProductPtr product)
{
    if (!product)
        return;
    // The scenes library comes with the first scene's dialog when no scene started yet.
    std::unique_ptr<ScenePlayer> host;
    if (const SceneLibrary::Factory create = SceneLibrary::Load())
        host.reset(create(product->GetClassName(), std::filesystem::path(), product->GetOptions()));
    m_settingsHost = std::move(host);
    if (!m_settingsHost)
        return;

    if (LMScreensaverSettingsDialog* dialog = m_settingsHost->CreateSettingsDialog(this))
    {
        if (m_settingsHost->UsesDefaultSoundSettings())
            dialog->SetShowDefaultSettings(true);
        connect(dialog, &Overlay::clicked, this, [this, dialog] {
            dialog->deleteLater();
            m_settingsHost.reset();
        });
        connect(dialog, &LMScreensaverSettingsDialog::UninstallButtonClicked, this,
                [this, product] { UninstallClicked(product); });
        // Only scenes with downloadable content can be removed.
        dialog->SetHideUninstall(!product->GetHostedContent());
        dialog->Show();
    }
    SendEvent(AnalyticsEvents::SettingsClicked, EventLabel(*product));
}

void Lumerant::OpenCurrentSettingsClicked()
{
    SettingsButtonClicked(ScreensaverController::Instance()->GetCurrentProduct());
}

void Lumerant::UninstallClicked(PSProductPtr product)
{
    if (!product)
        return;
    if (product == ScreensaverController::Instance()->GetCurrentProduct())
        ProductManager::Instance()->UpdateNextProduct(product);
    if (const std::shared_ptr<HostedProduct> content = ContentOf(product))
    {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(content->GetContentPath(), error)))
        {
            // The scene's host reads its content until it has gone. Uninstall
            // removes only the entry the id names inside the content folder,
            // and never a link's target.
            if (InUse(*content))
                m_pendingRemovals.push_back(content);
            else
                content->Uninstall();
        }
    }
    SendEvent(AnalyticsEvents::InappUninstallButtonClicked, EventLabel(*product));
}

void Lumerant::RemovePendingContent()
{
    std::vector<std::shared_ptr<HostedProduct>> pending;
    pending.swap(m_pendingRemovals);
    for (const std::shared_ptr<HostedProduct>& content : pending)
    {
        if (InUse(*content))
            m_pendingRemovals.push_back(content);
        else
            content->Uninstall();
    }
}

void Lumerant::DownloadStateChanged(TStoreProductPtr)
{
    UpdateControls();
    OpenItemWidgets();
    if (m_playlistEditor)
        m_playlistEditor->OpenItemWidgets();
}

void Lumerant::AskToInstall(const PSProductPtr& product)
{
    const std::shared_ptr<HostedProduct> content = product ? ContentOf(product) : nullptr;
    if (!content)
        return;
    if (!DownloadServerSettings().IsConfigured())
    {
        if (OverlayDialog* dialog = OverlayDialog::Create(tr("The scene has not yet been installed."),
                                                          tr("Downloads are off: no download server is set."),
                                                          {tr("OK")}))
            dialog->Show();
        return;
    }
    OverlayDialog* dialog =
        OverlayDialog::Create(tr("The scene has not yet been installed."), tr("Install now?"), {tr("Yes"), tr("No")});
    if (dialog && dialog->Show() == 1)
        content->Download();
}
