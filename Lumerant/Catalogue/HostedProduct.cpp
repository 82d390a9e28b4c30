#include "HostedProduct.h"

#include "AnalyticsEvents.h"
#include "AnalyticsSession.h"
#include "ContentArchive.h"
#include "DownloadInfoText.h"
#include "DownloadServerSettings.h"

#include <InstallLayout.h>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QUrl>

#include <system_error>

namespace fs = std::filesystem;

namespace
{
const char* const kDownloadSuffix = ".download";
const std::int64_t kTicksPerMillisecond = 10000;
const std::int64_t kInfoInterval = 10000000;

std::int64_t Now()
{
    return QDateTime::currentMSecsSinceEpoch() * kTicksPerMillisecond;
}

bool IsRegularFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(path, error));
}

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

void LogFileError(const char* what, const fs::path& path, const std::error_code& error)
{
    qDebug() << "HostedProduct:" << what << QString::fromStdString(path.string())
             << QString::fromStdString(error.message());
}
}

fs::path GetHostedContentDirectory()
{
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    fs::path folder;
    if (dataFolder.isEmpty())
    {
        qDebug() << "Can't get ProgramData path.";
        folder = fs::current_path() / "InApp Resources";
    }
    else
        folder = fs::path(dataFolder.toStdString()) / "Orvella/Lumerant";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        LogFileError("can't create", folder, error);
    return folder;
}

fs::path GetInstalledContentDirectory()
{
    const fs::path installed = InstallLayout::InstalledContent();
    return installed.empty() ? installed : installed / "Content";
}

std::string ReadContentVersionFromArchive(const fs::path& archive)
{
    return ContentArchive(archive).ReadContentVersion();
}

HostedProduct::HostedProduct(std::string id, std::vector<std::string> acceptedVersions, Listener* listener)
    : StoreProduct(std::move(id))
    , m_Listener(listener)
    , m_AcceptedVersions(std::move(acceptedVersions))
{
    ReadInstalledVersion();
    ComputeInstalledSize();
}

HostedProduct::~HostedProduct()
{
    StopDownload();
    CloseDownloadFile();
    if (m_NetworkManager)
        m_NetworkManager->deleteLater();
}

bool HostedProduct::IsSupportedVersion(const std::string& version) const
{
    if (m_AcceptedVersions.empty())
        return true;
    for (const std::string& prefix : m_AcceptedVersions)
    {
        if (version.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

bool HostedProduct::IsInstalled() const
{
    return !m_InstalledVersion.empty() && IsSupportedVersion(m_InstalledVersion);
}

bool HostedProduct::IsUpdateAvailable() const
{
    return !m_ServerVersion.empty() && IsSupportedVersion(m_ServerVersion) && m_ServerVersion != m_InstalledVersion;
}

fs::path HostedProduct::GetContentPath() const
{
    // The user's own content, else the read-only one of the installation.
    const fs::path own = GetUserContentPath();
    std::error_code error;
    if (fs::exists(fs::symlink_status(own, error)))
        return own;
    const fs::path installed = GetInstalledContentDirectory() / GetId();
    if (!GetInstalledContentDirectory().empty() && fs::exists(fs::symlink_status(installed, error)))
        return installed;
    return own;
}

fs::path HostedProduct::GetUserContentPath() const
{
    return GetHostedContentDirectory() / GetId();
}

fs::path HostedProduct::GetDownloadPath() const
{
    fs::path path = GetUserContentPath();
    path += kDownloadSuffix;
    return path;
}

void HostedProduct::SetState(State state)
{
    if (state == m_State)
        return;
    m_State = state;
    if (m_Listener)
        m_Listener->OnDownloadStateChanged(this);
    if (m_State == Failed)
        SendEvent(AnalyticsEvents::InappFailed);
}

void HostedProduct::SendEvent(const std::string& name) const
{
    AnalyticsSession::Instance();
    SendAnalyticsEvent(name, GetId());
}

void HostedProduct::ReadInstalledVersion()
{
    const fs::path content = GetContentPath();
    if (IsFolder(content))
    {
        QFile info(QString::fromStdString((content / "ContentInfo.plist").string()));
        if (!IsRegularFile(content / "ContentInfo.plist") || info.size() > ContentArchive::kMaxInfoSize
            || !info.open(QIODevice::ReadOnly))
            return;
        const std::string version = ContentArchive::VersionFromInfo(info.readAll());
        if (!version.empty())
            m_InstalledVersion = version;
    }
    else if (IsRegularFile(content))
        m_InstalledVersion = ReadContentVersionFromArchive(content);
}

void HostedProduct::ComputeInstalledSize()
{
    m_InstalledSize = 0;
    const fs::path content = GetContentPath();
    std::error_code error;
    if (IsRegularFile(content))
        m_InstalledSize = static_cast<std::int64_t>(fs::file_size(content, error));
    else if (IsFolder(content))
    {
        // The user's content counts its own files only; the installation's
        // links to the kit's files, which it counts.
        const bool own = content == GetUserContentPath();
        const fs::directory_options options = own ? fs::directory_options::skip_permission_denied
                                                  : fs::directory_options::skip_permission_denied |
                                                        fs::directory_options::follow_directory_symlink;
        for (fs::recursive_directory_iterator it(content, options, error), end; !error && it != end; it.increment(error))
        {
            if (it->is_regular_file(error) && (!own || !it->is_symlink(error)))
                m_InstalledSize += static_cast<std::int64_t>(it->file_size(error));
        }
    }
    if (error)
        LogFileError("can't measure", content, error);
}

void HostedProduct::Download()
{
    // The installed content stays usable until a new one has replaced it.
    if ((m_Reply && !m_Reply->isFinished()) || m_Url.empty())
        return;
    SetState(Starting);
    if (!m_NetworkManager)
        m_NetworkManager = new QNetworkAccessManager();
    StopDownload();
    if (OpenDownloadFile(true) == -1)
    {
        SetState(Failed);
        return;
    }
    StartRequest();
}

std::int64_t HostedProduct::OpenDownloadFile(bool truncate)
{
    CloseDownloadFile();
    auto* file = new QFile(QString::fromStdString(GetDownloadPath().string()));
    if (!file->open(QIODevice::ReadWrite | QIODevice::Append))
    {
        qDebug() << "OpenDownloadFile" << ":" << file->errorString();
        delete file;
        return -1;
    }
    m_DownloadFile = file;
    if (truncate)
        m_DownloadFile->resize(0);
    return m_DownloadFile->size();
}

void HostedProduct::StartRequest()
{
    m_DownloadInfo.clear();
    m_LastInfoUpdate = Now();
    const QUrl url(QString::fromStdString(m_Url), QUrl::TolerantMode);
    const DownloadServerSettings server;
    // Content comes from the download server, encrypted, or not at all.
    if (!server.Serves(url))
    {
        qDebug() << "HostedProduct:" << "refusing to download from" << url.toString();
        CloseDownloadFile();
        std::error_code ignored;
        fs::remove(GetDownloadPath(), ignored);
        SetState(Failed);
        return;
    }
    QNetworkRequest request(url);
    server.Trust(request);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    m_DownloadStart = Now();
    m_Reply = m_NetworkManager->get(request);
    QNetworkReply* reply = m_Reply;
    QObject::connect(reply, &QNetworkReply::errorOccurred, reply, [this] { OnDownloadFailed(); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [this](qint64 received, qint64 total) { OnDownloadProgressUpdate(received, total); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this] { OnDownloadFinished(); });
    SetState(Downloading);
}

void HostedProduct::AppendToDownloadFile()
{
    if (!m_DownloadFile || !m_Reply)
        return;
    const QByteArray data = m_Reply->readAll();
    if (data.isEmpty())
        return;
    const qint64 written = m_DownloadFile->write(data);
    if (written < 0)
        qDebug() << "OnDownloadProgressUpdate" << ":" << m_DownloadFile->errorString();
    else if (written < data.size())
        qDebug() << "OnDownloadProgressUpdate" << ":" << "Written" << written << "expectd" << data.size();
}

void HostedProduct::OnDownloadProgressUpdate(std::int64_t received, std::int64_t total)
{
    if (received == 0 || total == 0)
        return;
    AppendToDownloadFile();
    // A server that does not announce the size gives no percentage or estimate.
    if (total < 0)
        return;
    m_Progress = static_cast<int>(static_cast<std::uint64_t>(received) * 100 / static_cast<std::uint64_t>(total));
    if (m_Listener)
        m_Listener->OnDownloadProgressUpdated(this);
    const std::int64_t now = Now();
    if (now - m_LastInfoUpdate < kInfoInterval)
        return;
    m_DownloadInfo = FormatDownloadInfo(received, total, now - m_DownloadStart);
    m_LastInfoUpdate = now;
    if (m_Listener)
        m_Listener->OnDownloadInfoUpdated(this);
}

void HostedProduct::OnDownloadFinished()
{
    if (m_State != Downloading)
        return;
    SetState(Installing);
    if (m_State != Installing)
        return;
    StopDownload();
    if (!InstallDownload())
    {
        SetState(Failed);
        return;
    }
    ReadInstalledVersion();
    ComputeInstalledSize();
    SetState(Idle);
    SendEvent(AnalyticsEvents::InappDownloaded);
}

void HostedProduct::OnDownloadFailed()
{
    // The listener may have started the next download by the time it returns.
    const QNetworkReply* failed = m_Reply;
    if (m_State != Failed)
        SetState(Failed);
    if (m_Reply == failed)
        StopDownload();
}

void HostedProduct::StopDownload()
{
    if (!m_Reply)
        return;
    // Let go first: aborting reports the end again, and handlers may start anew.
    QNetworkReply* reply = m_Reply;
    AppendToDownloadFile();
    m_Reply = nullptr;
    QObject::disconnect(reply, nullptr, reply, nullptr);
    reply->abort();
    CloseDownloadFile();
    reply->deleteLater();
}

void HostedProduct::CloseDownloadFile()
{
    if (!m_DownloadFile)
        return;
    m_DownloadFile->close();
    m_DownloadFile->deleteLater();
    m_DownloadFile = nullptr;
}

bool HostedProduct::CheckDownload() const
{
    const fs::path download = GetDownloadPath();
    std::error_code error;
    const auto size = static_cast<std::int64_t>(fs::file_size(download, error));
    if (error || (m_ServerSize > 0 && size != m_ServerSize))
    {
        qDebug() << "HostedProduct:" << "download of" << QString::fromStdString(GetId()) << "has" << size
                 << "bytes, expected" << m_ServerSize;
        return false;
    }
    const ContentArchive archive(download);
    if (!archive.IsOpen() || !archive.HasSafeEntryNames())
    {
        qDebug() << "HostedProduct:" << "download of" << QString::fromStdString(GetId()) << "is no usable archive.";
        return false;
    }
    const std::string version = archive.ReadContentVersion();
    if (version.empty() || !IsSupportedVersion(version))
    {
        qDebug() << "HostedProduct:" << "download of" << QString::fromStdString(GetId())
                 << "has no supported version:" << QString::fromStdString(version);
        return false;
    }
    return true;
}

bool HostedProduct::InstallDownload()
{
    const fs::path download = GetDownloadPath();
    if (!IsRegularFile(download) || !CheckDownload())
    {
        std::error_code ignored;
        fs::remove(download, ignored);
        return false;
    }
    if (!RemoveContent())
        return false;
    std::error_code error;
    fs::rename(download, GetUserContentPath(), error);
    if (error)
    {
        LogFileError("can't install", download, error);
        return false;
    }
    return true;
}

bool HostedProduct::RemoveContent()
{
    const fs::path folder = GetHostedContentDirectory();
    const fs::path content = folder / GetId();
    std::error_code error;
    if (!fs::exists(fs::symlink_status(content, error)))
        return true;
    // The id names an entry of the content folder; remove_all does not follow links.
    if (content.parent_path() != folder || GetId().empty() || GetId().find('/') != std::string::npos
        || GetId() == "." || GetId() == "..")
        return false;
    fs::remove_all(content, error);
    if (error)
    {
        LogFileError("can't remove", content, error);
        return false;
    }
    return true;
}

void HostedProduct::Uninstall()
{
    if (!RemoveContent())
        return;
    m_InstalledSize = 0;
    m_InstalledVersion.clear();
    if (m_Listener)
        m_Listener->OnDeinstallationFinished(this);
}
