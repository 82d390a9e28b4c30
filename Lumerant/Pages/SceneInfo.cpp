#include "SceneInfo.h"

#include "CustomIconButton.h"
#include "HostedProduct.h"
#include "PSProductList.h"
#include "PreviewVideo.h"
#include "PreviewVideoLibrary.h"
#include "ScreensaverController.h"
#include "Store.h"
#include "ui_Lumerant.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace
{
float Megabytes(std::int64_t bytes)
{
    return static_cast<float>(bytes / 1000) * 0.001f;
}

void SetPicture(CustomIconButton* button, const QString& path)
{
    button->m_icon = QPixmap(path);
    button->m_disabledIcon = button->m_icon;
    button->update();
}
}

SceneInfo::SceneInfo(Ui::LumerantClass* form)
    : m_form(form)
{
    connect(form->siSettingsButton, &QPushButton::clicked, this, [this] { emit SettingsButtonClicked(m_product); });
    connect(form->siInstallButton, &QPushButton::clicked, this, &SceneInfo::OnInstallClicked);
    connect(form->siUninstallButton, &QPushButton::clicked, this, [this] { emit UninstallButtonClicked(m_product); });
    Store* store = Store::Instance();
    const auto refresh = [this] { Update(m_product); };
    connect(store, &Store::DownloadStateChanged, this, refresh);
    connect(store, &Store::DeinstallationFinished, this, refresh);
    connect(store, &Store::StoreDataReceived, this, refresh);

    m_previewTimer.setInterval(500);
    m_previewTimer.setSingleShot(true);
    connect(&m_previewTimer, &QTimer::timeout, this, &SceneInfo::StartPreviewVideo);
    form->siImage->installEventFilter(this);

    // The state the signal carries is the controller's state.
    connect(ScreensaverController::Instance(), &ScreensaverController::StateChanged, this,
            [this](ScreensaverController::State state) {
                UpdateUninstallButton(state);
                UpdateStatus();
            });

    SetPicture(form->siInstallButton, QStringLiteral(":/Lumerant/Buttons/install_sel@2x.png"));
    SetUninstallPicture(QStringLiteral(":/Lumerant/Buttons/uninstall_cross@2x.png"));
}

SceneInfo::~SceneInfo() = default;

QString SceneInfo::SizeText(std::int64_t bytes)
{
    // Some content never reads as no size at all.
    const std::int64_t kilobytes = bytes > 0 ? std::max<std::int64_t>(1, (bytes + 500) / 1000) : 0;
    if (kilobytes < 1000)
        return tr("%1 KB").arg(kilobytes);
    return tr("%1 MB").arg(static_cast<int>(Megabytes(bytes) + 0.5f));
}

PreviewVideo* SceneInfo::Player() const
{
    return m_videoPlayer.get();
}

bool SceneInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form->siImage && event->type() == QEvent::Show && m_product && !m_videoPlayer
        && !m_previewTimer.isActive())
        m_previewTimer.start();
    return QObject::eventFilter(watched, event);
}

void SceneInfo::StartPreviewVideo()
{
    // Off screen (a hidden start, the window in the tray) the picture waits:
    // coming on screen starts the delay again.
    if (!m_form->siImage->isVisible())
        return;
    m_videoPlayer = PreviewVideoLibrary::Create(m_form->siImage, m_form->siVideo);
    m_videoPlayer->Play(m_product, false);
}

void SceneInfo::Update(PSProductPtr product)
{
    m_previewTimer.stop();
    m_form->siImage->show();
    m_form->siVideo->hide();
    m_videoPlayer.reset();

    m_product = std::move(product);
    emit SceneInfoShown(m_product);
    if (!m_product)
        return;

    Ui::LumerantClass* form = m_form;
    for (QWidget* widget : {static_cast<QWidget*>(form->siSettingsButton), static_cast<QWidget*>(form->siInstallButton),
                            static_cast<QWidget*>(form->siInstallingLabel),
                            static_cast<QWidget*>(form->siUninstallButton)})
        widget->hide();
    form->siImage->setPixmap(m_product->GetImage());
    form->siDescription->setText(m_product->GetDescription());

    QWidget* const versionAndSize[] = {form->siVersionTitle, form->siVersionLabel, form->siSizeTitle, form->siSizeLabel};
    if (const auto content = std::dynamic_pointer_cast<HostedProduct>(m_product->GetHostedContent()))
    {
        for (QWidget* widget : versionAndSize)
            widget->show();
        const bool installed = content->IsInstalled() && Megabytes(content->m_InstalledSize) >= 0.01f;
        const auto showSize = [form](const QString& title, std::int64_t bytes, const std::string& version)
        {
            form->siSizeTitle->setText(title);
            form->siSizeLabel->setText(SizeText(bytes));
            form->siVersionLabel->setText(QString::fromStdString(version));
        };
        if (!content->m_ServerVersion.empty() && !installed)
            showSize(tr("Download size:"), content->m_ServerSize, content->m_ServerVersion);
        else if (!content->m_InstalledVersion.empty())
            showSize(tr("Size on disk:"), content->m_InstalledSize, content->m_InstalledVersion);
        else
            for (QWidget* widget : versionAndSize)
                widget->hide();

        const HostedProduct::State state = content->m_State;
        if (state == HostedProduct::Starting || state == HostedProduct::Downloading || state == HostedProduct::Installing)
            form->siInstallingLabel->show();
        else if (PSProductList::IsAvailable(m_product))
        {
            form->siUninstallButton->show();
            UpdateUninstallButton();
        }
    }
    else
    {
        form->siSizeTitle->hide();
        form->siSizeLabel->hide();
        // A downloadable scene without version may have hidden these.
        form->siVersionTitle->show();
        form->siVersionLabel->show();
        form->siVersionLabel->setText(QCoreApplication::applicationVersion());
    }
    UpdateStatus();
    m_previewTimer.start();
}

void SceneInfo::UpdateStatus()
{
    QLabel* label = m_form->siStatusLabel;
    const ScreensaverController* controller = ScreensaverController::Instance();
    if (m_product && m_product == controller->GetCurrentProduct() && controller->CurrentProductFailed())
    {
        label->setText(tr("Could not start"));
        label->setToolTip(tr("The scene could not start. The log says why."));
        label->setStyleSheet(QStringLiteral("QLabel { color: #db4747; }"));
        return;
    }
    label->setToolTip(QString());
    if (m_product && !m_product->GetHostedContent())
    {
        label->setText(tr("Built-in"));
        label->setStyleSheet(QStringLiteral("QLabel { color: #47A4DB; }"));
    }
    else
        label->setText(QString());
}

void SceneInfo::UpdateUninstallButton()
{
    UpdateUninstallButton(ScreensaverController::Instance()->GetState());
}

void SceneInfo::UpdateUninstallButton(int controllerState)
{
    const bool busy = m_product && ScreensaverController::Instance()->GetCurrentProduct() == m_product
        && controllerState == ScreensaverController::Loading;
    m_form->siUninstallButton->setEnabled(!busy);
    SetUninstallPicture(busy ? QStringLiteral(":/Lumerant/Buttons/uninstall_cross_disabled@2x.png")
                             : QStringLiteral(":/Lumerant/Buttons/uninstall_cross@2x.png"));
}

void SceneInfo::SetUninstallPicture(const QString& path)
{
    SetPicture(m_form->siUninstallButton, path);
}

void SceneInfo::OnInstallClicked()
{
    const auto content = m_product ? std::dynamic_pointer_cast<HostedProduct>(m_product->GetHostedContent()) : nullptr;
    if (!content || content->m_ServerVersion.empty() || !content->IsSupportedVersion(content->m_ServerVersion))
        return;
    content->Download();
    Update(m_product);
    emit InstallButtonClicked(m_product);
}
