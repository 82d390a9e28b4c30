#pragma once

#include "PSProduct.h"
#include "ScreensaverController.h"
#include "Store.h"

#include <QWidget>

#include <memory>

class QItemSelection;
namespace Ui { class WallpaperListItemWidget; }

// The row widget of a scene list, laid along the bottom of its row: the
// scene's install or settings button (large while the row is selected), or
// the progress of its download. It follows the content store's reports on
// the scene's content record and the list's selection. A row whose id names
// no catalogue product (the placeholder row) shows nothing. GUI thread.
class WallpaperListItemWidget : public QWidget, public Store::Listener
{
    Q_OBJECT
    Q_INTERFACES(HostedProduct::Listener)

public:
    // The row state.
    enum State
    {
        None = 0,
        NotInstalled = 1,
        Downloading = 2,
        Installing = 3,
        Installed = 5,
    };

    WallpaperListItemWidget(QWidget* parent, int productId);
    ~WallpaperListItemWidget() override;

    // The state from the scene's content record; StateChanged when it differs.
    void UpdateState();
    // Shows the widgets of the state, then UIUpdated.
    void UpdateButtons();
    // Whether the newly selected rows hold the row's scene (large buttons).
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    const PSProductPtr& GetProduct() const { return m_product; }
    int GetState() const { return m_state; }
    bool IsSelected() const { return m_selected; }

    // The store's reports arrive as its signals instead.
    void OnDownloadStateChanged(HostedProduct*) override {}
    void OnDownloadProgressUpdated(HostedProduct*) override {}
    void OnDownloadInfoUpdated(HostedProduct*) override {}
    void OnDeinstallationFinished(HostedProduct*) override {}

signals:
    void SettingsButtonClicked(PSProductPtr product);
    void UninstallButtonClicked(PSProductPtr product);
    void StateChanged();
    void UIUpdated();

public slots:
    // Starts the download of an announced, supported content version.
    void InstallButtonClicked();
    void DownloadStateChanged(TStoreProductPtr record);
    void DownloadProgressUpdated(TStoreProductPtr record);
    void DeinstallationFinished(TStoreProductPtr record);

private:
    bool IsOwnRecord(const TStoreProductPtr& record) const;
    // The uninstall button is off while the row's scene is being loaded.
    void OnControllerStateChanged(ScreensaverController::State state);

    std::unique_ptr<Ui::WallpaperListItemWidget> m_Ui;
    PSProductPtr m_product;
    int m_state = None;
    bool m_selected = false;
};
