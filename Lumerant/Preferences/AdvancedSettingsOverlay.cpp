#include "AdvancedSettingsOverlay.h"

#include "AppConstants.h"
#include "ApplicationLog.h"
#include "CrashDumpFolder.h"
#include "HostedProduct.h"
#include "OverlayDialog.h"
#include "ServiceSettings.h"
#include "Settings.h"
#include "ui_AdvancedSettingsDialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalBlocker>
#include <QUrl>

#include <unistd.h>

namespace
{
const QString kUploadService = QStringLiteral("DiagnosticUpload");
const QString kClearLogOnStartup = QStringLiteral("ClearLogOnStartup");
const QString kEnableAnalytics = QStringLiteral("EnableAnalytics");

int ChannelPosition(const QString& channel)
{
    return std::max<int>(0, ReleaseChannels.indexOf(channel));
}

// Writes one key of the store at once, as the switches of the panel do.
void StoreAtOnce(const QString& key, bool value)
{
    QSettings settings;
    settings.setValue(key, value);
    Settings::WriteBack(settings, "AdvancedSettingsOverlay");
}

void OpenFolder(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Appends the file as a form-data part; false when it cannot be opened.
bool AppendFilePart(QHttpMultiPart* body, const QString& path, const QString& name, const QString& fileName)
{
    auto* file = new QFile(path, body);
    if (!file->open(QIODevice::ReadOnly))
    {
        delete file;
        return false;
    }
    QHttpPart part;
    part.setRawHeader("Content-Type", "application/octet-stream");
    part.setRawHeader("Content-Disposition",
                      QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(name, fileName).toUtf8());
    part.setBodyDevice(file);
    body->append(part);
    return true;
}

void ShowResult(const QString& message, const QString& details)
{
    if (OverlayDialog* dialog = OverlayDialog::Create(message, details, {QStringLiteral("OK")}))
        dialog->Show();
}
}

QString GetCrashDumpFolder()
{
    const QString workingDir = Settings::Instance()->GetStringValue(QStringLiteral("WorkingDir"), QString());
    return QString::fromStdString(CrashDumpFolder(workingDir.toStdString()));
}

AdvancedSettingsOverlay::AdvancedSettingsOverlay(QWidget* parent)
    : Overlay(parent, true)
    , m_Ui(std::make_unique<Ui::AdvancedSettingsDialog>())
{
    ShowContent([this](QWidget* content) { Bind(content); });
}

AdvancedSettingsOverlay::~AdvancedSettingsOverlay() = default;

void AdvancedSettingsOverlay::Bind(QWidget* content)
{
    m_Ui->setupUi(content);
    Settings* settings = Settings::Instance();

    QComboBox* channels = m_Ui->releaseChannelCombo;
    channels->addItems(ReleaseChannels);
    channels->setCurrentIndex(ChannelPosition(settings->GetReleaseChannel()));
    connect(channels, &QComboBox::currentIndexChanged, settings, [settings](int index) {
        if (index >= 0)
            settings->SetReleaseChannel(ReleaseChannels[index]);
    });
    // A channel outside the list shows "stable" but stays stored until one is chosen.
    connect(settings, &Settings::ReleaseChannelChanged, channels, [channels](const QString& channel) {
        const QSignalBlocker blocker(channels);
        channels->setCurrentIndex(ChannelPosition(channel));
    });

    // These two live in the store only, outside the settings cache.
    const QSettings store;
    m_Ui->clearLogOnStartupCheck->setChecked(store.value(kClearLogOnStartup, true).toBool());
    connect(m_Ui->clearLogOnStartupCheck, &QCheckBox::clicked, this,
            [](bool checked) { StoreAtOnce(kClearLogOnStartup, checked); });
    const bool analyticsByDefault = store.value(QStringLiteral("ReleaseChannel")).toString() != QLatin1String("dev");
    m_Ui->enableAnalyticsCheck->setChecked(store.value(kEnableAnalytics, analyticsByDefault).toBool());
    connect(m_Ui->enableAnalyticsCheck, &QCheckBox::clicked, this,
            [](bool checked) { StoreAtOnce(kEnableAnalytics, checked); });

    m_Ui->showFPSCheck->setChecked(settings->GetShowFPS());
    connect(m_Ui->showFPSCheck, &QCheckBox::clicked, settings, &Settings::SetShowFPS);

    connect(m_Ui->inappsFolderButton, &QPushButton::clicked, this,
            [] { OpenFolder(QString::fromStdString(GetHostedContentDirectory().string())); });
    connect(m_Ui->appFolderButton, &QPushButton::clicked, this, [settings] {
        OpenFolder(settings->GetStringValue(QStringLiteral("WorkingDir"), QString()));
    });
    // Without an upload service there is nowhere to send to.
    m_Ui->sendDiagDataButton->setEnabled(ServiceSettings::Read(kUploadService).IsConfigured());
    connect(m_Ui->sendDiagDataButton, &QPushButton::clicked, this, &AdvancedSettingsOverlay::SendDiagnosticData);
}

QString AdvancedSettingsOverlay::NewestCrashDump()
{
    // Only the user's own regular files named as the crash handler names its
    // dumps: the temporary folder may hold anyone's files.
    const QFileInfoList files =
        QDir(GetCrashDumpFolder()).entryInfoList({QStringLiteral("*.dmp")}, QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo& file : files)
    {
        if (!file.isSymLink() && file.ownerId() == getuid() && IsCrashDumpName(file.fileName().toStdString()))
            return file.absoluteFilePath();
    }
    return QString();
}

void AdvancedSettingsOverlay::SendDiagnosticData()
{
    const ServiceSettings service = ServiceSettings::Read(kUploadService);
    if (!service.IsConfigured())
        return;
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    bool any = AppendFilePart(body, LogFilePath(), QStringLiteral("upload"), QStringLiteral("Lumerant.log"));
    // The dump goes by its own name: its path would name the user.
    const QString dump = NewestCrashDump();
    if (!dump.isEmpty())
        any = AppendFilePart(body, dump, QStringLiteral("crash"), QFileInfo(dump).fileName()) || any;
    if (!any)
    {
        delete body;
        return;
    }
    auto* manager = new QNetworkAccessManager();
    QNetworkReply* reply = manager->post(service.MakeRequest(QStringLiteral("/lm/upload/")), body);
    body->setParent(reply);
    connect(reply, &QNetworkReply::finished, manager, [manager, reply] {
        const QNetworkReply::NetworkError error = reply->error();
        manager->deleteLater();
        if (error != QNetworkReply::NoError)
            ShowResult(QStringLiteral("Connection Error"), QStringLiteral("Error %1").arg(static_cast<int>(error)));
        else
            ShowResult(QStringLiteral("Upload Complete"), QString());
    });
}
