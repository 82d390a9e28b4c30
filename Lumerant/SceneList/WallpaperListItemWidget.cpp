#include "WallpaperListItemWidget.h"

#include "ui_WallpaperListItemWidget.h"

#include "HostedProduct.h"
#include "ProductManager.h"
#include "WallpaperListModel.h"

#include <QItemSelection>

#include <algorithm>
#include <initializer_list>

WallpaperListItemWidget::WallpaperListItemWidget(QWidget* parent, int productId)
    : QWidget(parent)
    , m_Ui(std::make_unique<Ui::WallpaperListItemWidget>())
{
    if (const PSProductListPtr& all = ProductManager::Instance()->GetAllProducts())
        m_product = all->FindById(productId);
    m_Ui->setupUi(this);
    m_Ui->progressContainer->hide();
    m_Ui->buttonsContainer->hide();
    resize(150, 22);
    m_Ui->installButton->m_icon = QPixmap(QStringLiteral(":/Lumerant/Buttons/install_sel@2x.png"));
    m_Ui->settingsButton->m_icon = QPixmap(QStringLiteral(":/Lumerant/Buttons/settings_sel@2x.png"));
    for (CustomIconButton* button : {m_Ui->installButton, m_Ui->settingsButton})
        button->m_rightMargin = 0;
    UpdateState();
    UpdateButtons();
    show();

    connect(m_Ui->installButton, &QPushButton::clicked, this, &WallpaperListItemWidget::InstallButtonClicked);
    connect(m_Ui->installButtonSmall, &QPushButton::clicked, this, &WallpaperListItemWidget::InstallButtonClicked);
    for (QPushButton* button : {static_cast<QPushButton*>(m_Ui->settingsButton), m_Ui->settingsButtonSmall})
        connect(button, &QPushButton::clicked, this, [this] { emit SettingsButtonClicked(m_product); });
    connect(m_Ui->uninstallButton, &QPushButton::clicked, this, [this] { emit UninstallButtonClicked(m_product); });

    Store* store = Store::Instance();
    connect(store, &Store::DownloadStateChanged, this, &WallpaperListItemWidget::DownloadStateChanged);
    connect(store, &Store::DownloadProgressUpdated, this, &WallpaperListItemWidget::DownloadProgressUpdated);
    connect(store, &Store::DeinstallationFinished, this, &WallpaperListItemWidget::DeinstallationFinished);
    connect(store, &Store::StoreDataReceived, this, &WallpaperListItemWidget::UpdateButtons);
    connect(ScreensaverController::Instance(), &ScreensaverController::StateChanged, this,
            &WallpaperListItemWidget::OnControllerStateChanged);
}

WallpaperListItemWidget::~WallpaperListItemWidget() = default;

void WallpaperListItemWidget::UpdateState()
{
    const int before = m_state;
    const auto hosted =
        m_product ? std::dynamic_pointer_cast<HostedProduct>(m_product->GetHostedContent()) : nullptr;
    if (!m_product)
        m_state = None;
    else if (!hosted)
        m_state = Installed;
    else
    {
        switch (hosted->m_State)
        {
        case HostedProduct::Installing:
            m_state = Installing;
            // Busy indicator: the installation reports no progress.
            m_Ui->downloadProgress->setMaximum(0);
            m_Ui->downloadProgress->setValue(0);
            break;
        case HostedProduct::Starting:
            m_state = Downloading;
            m_Ui->downloadProgress->setMaximum(100);
            m_Ui->downloadProgress->setValue(0);
            break;
        case HostedProduct::Downloading:
            m_state = Downloading;
            break;
        default:
            m_state = hosted->IsInstalled() ? Installed : NotInstalled;
            break;
        }
    }
    if (m_state != before)
        emit StateChanged();
}

void WallpaperListItemWidget::UpdateButtons()
{
    const std::initializer_list<QWidget*> changing = {m_Ui->progressContainer,  m_Ui->buttonsContainer,
                                                      m_Ui->installButton,      m_Ui->settingsButton,
                                                      m_Ui->installButtonSmall, m_Ui->settingsButtonSmall,
                                                      m_Ui->uninstallButton};
    for (QWidget* widget : changing)
        widget->hide();
    m_Ui->leftSpacer->show();
    if (m_product)
    {
        switch (m_state)
        {
        case NotInstalled:
            if (Store::Instance()->IsStoreDataReceived())
            {
                m_Ui->buttonsContainer->show();
                (m_selected ? static_cast<QPushButton*>(m_Ui->installButton) : m_Ui->installButtonSmall)->show();
            }
            break;
        case Downloading:
        case Installing:
            m_Ui->progressContainer->show();
            break;
        case Installed:
            m_Ui->buttonsContainer->show();
            (m_selected ? static_cast<QPushButton*>(m_Ui->settingsButton) : m_Ui->settingsButtonSmall)->show();
            break;
        default:
            break;
        }
    }
    emit UIUpdated();
}

void WallpaperListItemWidget::OnSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    m_selected = false;
    if (m_product)
    {
        const QModelIndexList indexes = selected.indexes();
        m_selected = std::any_of(indexes.begin(), indexes.end(), [this](const QModelIndex& index) {
            return index.data(WallpaperListModel::ProductIdRole).toInt() == m_product->GetId();
        });
    }
    UpdateButtons();
}

void WallpaperListItemWidget::InstallButtonClicked()
{
    const auto hosted =
        m_product ? std::dynamic_pointer_cast<HostedProduct>(m_product->GetHostedContent()) : nullptr;
    if (!hosted || hosted->m_ServerVersion.empty() || !hosted->IsSupportedVersion(hosted->m_ServerVersion))
        return;
    m_state = None;
    UpdateButtons();
    hosted->Download();
    // A download that started has reported its state by now; one that did
    // not (no address announced) must not leave the row without its button.
    if (m_state == None)
    {
        UpdateState();
        UpdateButtons();
    }
}

bool WallpaperListItemWidget::IsOwnRecord(const TStoreProductPtr& record) const
{
    return m_product && record && record == m_product->GetHostedContent();
}

void WallpaperListItemWidget::DownloadStateChanged(TStoreProductPtr record)
{
    if (!IsOwnRecord(record))
        return;
    UpdateState();
    UpdateButtons();
}

void WallpaperListItemWidget::DownloadProgressUpdated(TStoreProductPtr record)
{
    if (!IsOwnRecord(record))
        return;
    if (const auto* hosted = dynamic_cast<const HostedProduct*>(record.get()))
        m_Ui->downloadProgress->setValue(hosted->m_Progress);
}

void WallpaperListItemWidget::DeinstallationFinished(TStoreProductPtr record)
{
    DownloadStateChanged(std::move(record));
}

void WallpaperListItemWidget::OnControllerStateChanged(ScreensaverController::State state)
{
    const ScreensaverController* controller = ScreensaverController::Instance();
    const bool loadingThisScene =
        m_product && controller->GetCurrentProduct() == m_product && state == ScreensaverController::Loading;
    m_Ui->uninstallButton->setEnabled(!loadingThisScene);
}
