#include "Lumerant.h"

#include "AdvancedSettingsOverlay.h"
#include "AnalyticsEvents.h"
#include "AnalyticsSession.h"
#include "KeyboardFocusFrame.h"
#include "ScenePlayer.h"
#include "OverlayDialog.h"
#include "PlaylistEditor.h"
#include "Preferences.h"
#include "ProductManager.h"
#include "SceneInfo.h"
#include "ScreensaverController.h"
#include "Settings.h"
#include "Store.h"
#include "WallpaperListItemDelegate.h"
#include "WallpaperListModel.h"
#include "Win32IconController.h"
#include "Win32TrayIcon.h"
#include "ui_Lumerant.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>

namespace
{
const char* const kWindowPositionKey = "WindowPosition";
const char* const kTrayNotificationDisplayedKey = "TrayNotificationDisplayed";
const char* const kNoTrayMessageDisplayedKey = "NoTrayMessageDisplayed";

std::string TabName(int index)
{
    static const char* const kNames[] = {"TAB_SCENEINFO", "TAB_PLAYLISTS", "TAB_SCREENSAVER", "TAB_PREFERENCES",
                                         "TAB_SOUNDS"};
    return index >= 0 && index < 5 ? kNames[index] : "UNKNOWN";
}
}

Lumerant::Lumerant(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::LumerantClass>())
{
    ui->setupUi(this);
    Win32IconController::Instance()->SetMainWindow(this);
}

Lumerant::~Lumerant()
{
    Win32IconController* icons = Win32IconController::Instance();
    icons->SetMainWindow(nullptr);
    icons->SetTrayIcon(nullptr);
    delete m_trayIcon;
    delete m_advancedSettingsShortcut;
    // The pages let go of the form's widgets before the widgets go.
    m_settingsHost.reset();
    m_sceneInfo.reset();
    m_preferences.reset();
    m_playlistEditor.reset();
}

bool Lumerant::Init()
{
    CreateTrayIcon();
    Win32IconController::Instance()->SetMainWindow(this);
    connect(qApp, SIGNAL(aboutToQuit()), this, SLOT(OnAppTermination()));

    // The form was built by the constructor.
    m_playlistEditor = std::make_unique<PlaylistEditor>(ui.get());
    connect(m_playlistEditor.get(), &PlaylistEditor::FocusRequired, this, &Lumerant::FocusPlaylistEditor);
    connect(m_playlistEditor.get(), &PlaylistEditor::SelectionChanged, this, &Lumerant::UpdateControls);
    if (auto* delegate = qobject_cast<WallpaperListItemDelegate*>(ui->playlistView->itemDelegate()))
    {
        connect(delegate, &WallpaperListItemDelegate::SettingsButtonClicked, this, &Lumerant::SettingsButtonClicked);
        connect(delegate, &WallpaperListItemDelegate::UninstallButtonClicked, this, &Lumerant::UninstallClicked);
    }
    m_preferences = std::make_unique<Preferences>(ui.get());

    // The view does not own its delegate: it goes with the window.
    auto* delegate = new WallpaperListItemDelegate(this);
    auto* model = new WallpaperListModel();
    model->setParent(this);
    connect(delegate, &WallpaperListItemDelegate::SettingsButtonClicked, this, &Lumerant::SettingsButtonClicked);
    connect(delegate, &WallpaperListItemDelegate::UninstallButtonClicked, this, &Lumerant::UninstallClicked);
    connect(delegate, &WallpaperListItemDelegate::ItemWidgetUIUpdated, model, &WallpaperListModel::RefreshAll);
    ui->wallpapersListView->setItemDelegate(delegate);
    ui->wallpapersListView->setModel(model);
    connect(ui->wallpapersListView, &QAbstractItemView::doubleClicked, this, &Lumerant::PlayButtonClicked);
    connect(ui->playlistView, &QAbstractItemView::doubleClicked, this, &Lumerant::PlayButtonClicked);
    connect(ui->wallpapersListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Lumerant::WallpaperListSelectionChanged);
    delegate->m_selectionModel = ui->wallpapersListView->selectionModel();

    ProductManager* manager = ProductManager::Instance();
    ScreensaverController* controller = ScreensaverController::Instance();
    connect(controller, &ScreensaverController::StateChanged, this, &Lumerant::RefreshState);
    connect(controller, &ScreensaverController::StateChanged, this, &Lumerant::RemovePendingContent);
    Settings* settings = Settings::Instance();
    connect(settings, &Settings::OperationModeChanged, this, &Lumerant::RefreshState);
    connect(settings, &Settings::SettingsReverted, this, &Lumerant::RefreshState);
    connect(manager, &ProductManager::ProductListChanged, this, &Lumerant::OnProductListChanged);
    connect(manager, &ProductManager::NextProductChanged, this, &Lumerant::OnNextProductChanged);
    connect(manager, &ProductManager::PlaylistLoaded, this, &Lumerant::OnProductListChanged);
    connect(ui->sortByComboBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        Settings::Instance()->SetWallpaperSortingType(index);
        ApplySorting();
    });
    connect(ui->allWallpapersButton, &QPushButton::clicked, this, &Lumerant::TagButtonClicked);
    connect(ui->tabs, &QTabWidget::currentChanged, this, &Lumerant::CurrentTabChanged);
    connect(ui->showCurrentButton, &QPushButton::clicked, this, &Lumerant::ShowCurrentButtonClicked);
    connect(ui->cycleButton, &QPushButton::clicked, this, &Lumerant::CycleButtonClicked);
    connect(ui->shuffleButton, &QPushButton::clicked, this, &Lumerant::ShuffleButtonClicked);
    connect(ui->pauseButton, &QPushButton::clicked, this, &Lumerant::PauseButtonClicked);
    connect(ui->playButton, &QPushButton::clicked, this, &Lumerant::PlayButtonClicked);
    connect(ui->nextButton, &QPushButton::clicked, this, &Lumerant::NextButtonClicked);
    connect(ui->previewButton, &QPushButton::clicked, this, &Lumerant::PreviewButtonClicked);
    ui->quitButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(ui->quitButton, &QPushButton::clicked, this, &Lumerant::on_trayMenuQuit);
    connect(Store::Instance(), &Store::StoreDataReceived, this, &Lumerant::RefreshSceneList);
    connect(Store::Instance(), &Store::DownloadStateChanged, this, &Lumerant::DownloadStateChanged);

    SetProductList(manager->GetAllProducts());
    if (settings->GetPlaylistID() == 1)
    {
        if (!m_sceneListFocus)
        {
            m_sceneListFocus = true;
            ApplyListFocus();
        }
    }
    else
        FocusPlaylistEditor();

    new KeyboardFocusFrame(this);

    m_advancedSettingsShortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_D), this);
    connect(m_advancedSettingsShortcut, SIGNAL(activated()), this, SLOT(AdvancedSettingsShortcutActivated()));

    m_sceneInfo = std::make_unique<SceneInfo>(ui.get());
    connect(m_sceneInfo.get(), &SceneInfo::SettingsButtonClicked, this, &Lumerant::SettingsButtonClicked);
    connect(m_sceneInfo.get(), &SceneInfo::UninstallButtonClicked, this, &Lumerant::UninstallClicked);
    connect(m_sceneInfo.get(), &SceneInfo::SceneInfoShown, delegate, &WallpaperListItemDelegate::OnSceneInfoShown);
    if (auto* content = qobject_cast<WallpaperListItemDelegate*>(ui->playlistView->itemDelegate()))
        connect(m_sceneInfo.get(), &SceneInfo::SceneInfoShown, content, &WallpaperListItemDelegate::OnSceneInfoShown);
    UpdateSceneInfo();

    connect(ui->wallpapersListView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &Lumerant::UpdateShowCurrentButton);
    connect(ui->playlistView->verticalScrollBar(), &QScrollBar::valueChanged, this, &Lumerant::UpdateShowCurrentButton);
    return true;
}

void Lumerant::SendEvent(const std::string& name, const std::string& label)
{
    AnalyticsSession::Instance();
    SendAnalyticsEvent(name, label);
}

void Lumerant::CreateTrayIcon()
{
    auto* tray = new Win32TrayIcon(this);
    m_trayIcon = tray;
    tray->Create(this);
    connect(tray, &TrayIcon::TrayIconClicked, this, &Lumerant::on_trayIconClicked);
    connect(tray, &TrayIcon::AvailabilityChanged, this, &Lumerant::UpdateQuitButton);
    connect(
        tray, &TrayIcon::MenuItemActivated, tray, [this](TrayIcon::MenuItem item) { OnTrayMenuItem(item); },
        Qt::DirectConnection);
    Win32IconController::Instance()->SetTrayIcon(tray);
    UpdateIconState();
    UpdateQuitButton();
}

bool Lumerant::TrayAvailable() const
{
    return m_trayIcon && m_trayIcon->IsAvailable();
}

void Lumerant::UpdateQuitButton()
{
    ui->quitButton->setVisible(!TrayAvailable());
}

void Lumerant::OnTrayMenuItem(int item)
{
    switch (item)
    {
    case TrayIcon::PlayWallpaper:
        on_trayMenuPlayWallpaper();
        break;
    case TrayIcon::PauseWallpaper:
        on_trayMenuPauseWallpaper();
        break;
    case TrayIcon::ResumeWallpaper:
        on_trayMenuResumeWallpaper();
        break;
    case TrayIcon::StartScreensaver:
        on_trayMenuStartScreensaver();
        break;
    case TrayIcon::OpenApplication:
        on_trayMenuOpenLumerant();
        break;
    case TrayIcon::Quit:
        on_trayMenuQuit();
        break;
    default:
        break;
    }
}

void Lumerant::on_trayIconClicked()
{
    if (!isVisible())
        show();
    raise();
    setFocus(Qt::OtherFocusReason);
    activateWindow();
    ui->tabs->setCurrentIndex(0);
    SendEvent(AnalyticsEvents::WallpaperSelectionOpened, "");
}

void Lumerant::on_trayMenuOpenLumerant()
{
    on_trayIconClicked();
}

void Lumerant::on_trayMenuQuit()
{
    if (ScreensaverController::Instance()->GetState() == ScreensaverController::Loading)
        return;
    SaveWindowPosition();
    QCoreApplication::exit(0);
}

void Lumerant::OnAppTermination()
{
}

void Lumerant::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Before Init the window shows its bare form: there are no lists to fill.
    if (!m_playlistEditor)
        return;
    if (!m_initialized)
    {
        InitSortComboBox();
        CreateTagButtons();
        m_initialized = true;
        ProductManager* manager = ProductManager::Instance();
        PSProductPtr start = manager->GetNextProduct();
        if (!start)
            start = manager->GetCurrentProduct();
        if (!start && manager->GetAllProducts())
            start = manager->GetAllProducts()->FindById(Settings::Instance()->GetWallpaperNumber());
        SetSelectedProduct(start);
        // The scene list opens on the start scene: in view, and selected when
        // the list has the focus (else the playlist editor shows it).
        if (m_sceneListFocus)
            ApplyListFocus();
        const int row = m_productList && start ? m_productList->IndexOf(start) : -1;
        if (row >= 0)
            ui->wallpapersListView->scrollTo(ui->wallpapersListView->model()->index(row, 0),
                                             QAbstractItemView::PositionAtCenter);
    }
    ApplySorting();
    UpdateTagButtons();
    UpdateControls();
    UpdateQuitButton();
}

void Lumerant::hideEvent(QHideEvent*)
{
}

void Lumerant::closeEvent(QCloseEvent* event)
{
    if (!event->spontaneous() || !isVisible())
        return;
    event->ignore();
    // A close while the message below is open waits for its answer.
    if (m_closeMessageOpen)
        return;
    Settings* settings = Settings::Instance();
    if (TrayAvailable())
    {
        SaveWindowPosition();
        hide();
        if (settings->GetBoolValue(kTrayNotificationDisplayedKey, false))
            return;
        settings->SetBoolValue(kTrayNotificationDisplayedKey, true);
        m_trayIcon->ShowNotification(
            QString(), tr("You can manage Lumerant by clicking its icon in the notification area."), 0);
        return;
    }
    // Without a notification area the window is the only way back and out.
    UpdateQuitButton();
    if (!settings->GetBoolValue(kNoTrayMessageDisplayedKey, false))
    {
        settings->SetBoolValue(kNoTrayMessageDisplayedKey, true);
        m_closeMessageOpen = true;
        OverlayDialog* dialog = OverlayDialog::Create(
            tr("Lumerant keeps running without its window."),
            tr("This desktop has no notification area: start Lumerant again to open the window."),
            {tr("OK"), tr("Quit")});
        const int answer = dialog ? dialog->Show() : 0;
        m_closeMessageOpen = false;
        if (answer == 2)
        {
            on_trayMenuQuit();
            return;
        }
    }
    SaveWindowPosition();
    hide();
}

void Lumerant::SaveWindowPosition()
{
    if (!isVisible())
        return;
    Settings::Instance()->SetStringValue(kWindowPositionKey, QString::fromLatin1(saveGeometry().toBase64()));
}

void Lumerant::RenewTexts(const QString& language)
{
    ui->retranslateUi(this);
    if (m_preferences)
        m_preferences->Init();
    CreateTagButtons();
    InitSortComboBox();
    if (m_trayIcon)
        m_trayIcon->InitMenuItems();
    ui->previewButton->setProperty("lang", language);
    style()->unpolish(ui->previewButton);
    style()->polish(ui->previewButton);
}

void Lumerant::RestoreWindowPosition()
{
    const QString position = Settings::Instance()->GetStringValue(kWindowPositionKey, QString());
    if (!position.isEmpty())
    {
        restoreGeometry(QByteArray::fromBase64(position.toLatin1()));
        return;
    }
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
    {
        const QRect area = screen->geometry();
        move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
    }
}

void Lumerant::CurrentTabChanged(int index)
{
    if (index == 2)
        ui->wallpaperOnlyWarning->setVisible(Settings::Instance()->GetOperationMode() == 1);
    UpdateSceneInfo();
    UpdateShowCurrentButton();
    SendEvent(AnalyticsEvents::PreferencesTabShowed, TabName(index));
}

void Lumerant::AdvancedSettingsShortcutActivated()
{
    if (ui->tabs->currentIndex() != 3)
        return;
    auto* overlay = new AdvancedSettingsOverlay(this);
    connect(overlay, &Overlay::clicked, overlay, &QObject::deleteLater);
}

void Lumerant::OnUpdateInfoReceived(bool hasAppUpdate, bool hasSceneUpdates)
{
    qDebug() << "OnUpdateInfoReceived" << ":" << "Has app update" << (hasAppUpdate ? "true" : "false");
    qDebug() << "OnUpdateInfoReceived" << ":" << "Has scene updates" << (hasSceneUpdates ? "true" : "false");
}
