#pragma once

#include "HostedProduct.h"
#include "PSProductList.h"

#include <QItemSelection>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class ScenePlayer;
class PlaylistEditor;
class Preferences;
class PSProductListProcessor;
class QLabel;
class QListView;
class QPushButton;
class QShortcut;
class SceneInfo;
class TrayIcon;
namespace Ui { class LumerantClass; }

// The application's main window, laid out by the designer form
// "LumerantClass": tag filter, scene list, the tabbed pages and the bottom
// bar with the play controls; it owns the tray icon. The overlay panels and
// message boxes open inside it. GUI thread.
//
// The class is split by concern:
//   Lumerant.cpp              construction, wiring, window events, position, tabs, tray
//   LumerantPlayControls.cpp  the bottom bar, the play actions and the mode prompt
//   LumerantTags.cpp          the tag filter buttons and the sort selector
//   LumerantSceneList.cpp     the scene list, the selection and the list focus
//   LumerantContent.cpp       scene settings dialogs and downloadable content
class Lumerant : public QWidget, public HostedProduct::Listener
{
    Q_OBJECT
public:
    // Builds the form (the pages take their widgets from it) and makes the
    // icon controller follow this window.
    explicit Lumerant(QWidget* parent = nullptr);
    ~Lumerant() override;

    // Creates the tray icon and the page logic and wires the window to the
    // controller, the product manager, the settings and the store. Always true.
    bool Init();
    // The position "WindowPosition" keeps; centred on the primary screen when none is kept.
    void RestoreWindowPosition();
    void SaveWindowPosition();
    // Renews every text of the window, the preferences and the tray in the
    // translations just installed, and lets the style sheet's rules for the
    // language apply.
    void RenewTexts(const QString& language);

    // Tag filter and sorting.
    void CreateTagButtons();
    void UpdateTagButtons();
    void InitSortComboBox();
    void ApplySorting();
    static std::shared_ptr<PSProductListProcessor> CreateSortingProcessor();

    // Bottom bar.
    void UpdateControls();
    void RefreshState();
    void OnNextProductChanged(PSProductPtr product);
    void UpdateIconState();
    // Asks to leave the screen-saver-only mode; true on "Yes".
    bool AskToEnableWallpaperMode();

    // Scene list and list focus.
    void SetProductList(PSProductListPtr list);
    void OnProductListChanged();
    void RefreshSceneList();
    void OpenItemWidgets();
    void SetSelectedProduct(PSProductPtr product);
    // The scene selected in the list that has the focus; null for none.
    PSProductPtr GetSelectedProduct() const;
    void ApplyListFocus();
    void FocusPlaylistEditor();
    void UpdateShowCurrentButton();
    void UpdateSceneInfo();
    bool HasSceneListFocus() const { return m_sceneListFocus; }

    // Asks to install the scene's content and downloads it on "Yes"; the
    // answer is for this scene, whatever the list selects meanwhile. With no
    // download server set it says that downloads are off instead.
    void AskToInstall(const PSProductPtr& product);

    // The form's widgets, by object name. The page logic takes its widgets
    // from here, and a language change re-translates the form through it.
    const std::unique_ptr<Ui::LumerantClass> ui;

    TrayIcon* GetTrayIcon() const { return m_trayIcon; }
    PlaylistEditor* GetPlaylistEditor() const { return m_playlistEditor.get(); }
    const std::vector<QPushButton*>& GetTagButtons() const { return m_tagButtons; }

public slots:
    void OnAppTermination();
    void TagButtonClicked();
    void CurrentTabChanged(int index);
    void ShowCurrentButtonClicked();
    void ShuffleButtonClicked();
    void CycleButtonClicked();
    void PauseButtonClicked();
    void PlayButtonClicked();
    void NextButtonClicked();
    void PreviewButtonClicked();
    void WallpaperListSelectionChanged(const QItemSelection& selected);
    void SettingsButtonClicked(PSProductPtr product);
    void OpenCurrentSettingsClicked();
    void DownloadStateChanged(TStoreProductPtr product);
    void UninstallClicked(PSProductPtr product);
    void on_trayIconClicked();
    void on_trayMenuPlayWallpaper();
    void on_trayMenuPauseWallpaper();
    void on_trayMenuResumeWallpaper();
    void on_trayMenuStartScreensaver();
    void on_trayMenuOpenLumerant();
    void on_trayMenuQuit();
    void AdvancedSettingsShortcutActivated();
    void OnUpdateInfoReceived(bool hasAppUpdate, bool hasSceneUpdates);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The content records' reports reach the window through the store's signals.
    void OnDownloadStateChanged(HostedProduct*) override {}
    void OnDownloadProgressUpdated(HostedProduct*) override {}
    void OnDownloadInfoUpdated(HostedProduct*) override {}
    void OnDeinstallationFinished(HostedProduct*) override {}

private:
    // One group of tag buttons under an optional caption, while they are built and placed.
    struct TagGroup
    {
        QLabel* caption = nullptr;
        QRect captionRect;
        std::vector<std::pair<QPushButton*, QSize>> buttons;
        bool twoPerRow = false;
    };

    // Sends one analytics event (with an empty label the event goes without one), starting the session when needed.
    static void SendEvent(const std::string& name, const std::string& label);
    void CreateTrayIcon();
    // Whether the tray icon shows on a notification area now.
    bool TrayAvailable() const;
    // The window offers Quit (Ctrl+Q) while there is no notification area.
    void UpdateQuitButton();
    void OnTrayMenuItem(int item);
    void LayoutTagButtons(const std::vector<TagGroup>& groups);
    // Selects or deselects the tag of that name and filters the list by the selection.
    void ToggleTag(const QString& name);
    // Moves the list focus to the scene list when the playlist editor has it.
    void FocusSceneList();
    // Makes row current and selected in the scene list.
    void SelectSceneListRow(int row);
    // Whether row lies wholly outside the view's visible area.
    static bool RowOutOfView(const QListView* view, int row);
    // The running host's wallpaper comes back and plays.
    void ResumeRunningHost();
    // Removes the content whose removal waited for its host to go, once it has gone.
    void RemovePendingContent();

    std::unique_ptr<PlaylistEditor> m_playlistEditor;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<SceneInfo> m_sceneInfo;
    // The host that made the open settings dialog.
    std::unique_ptr<ScenePlayer> m_settingsHost;
    PSProductListPtr m_productList;
    bool m_sceneListFocus = true;
    PSProductPtr m_selectedProduct;
    bool m_initialized = false;
    // The message of a close without notification area is open.
    bool m_closeMessageOpen = false;
    std::vector<QPushButton*> m_tagButtons;
    TrayIcon* m_trayIcon = nullptr;
    QShortcut* m_advancedSettingsShortcut = nullptr;
    // Content of scenes that a host still ran when it was uninstalled.
    std::vector<std::shared_ptr<HostedProduct>> m_pendingRemovals;
};
