#include "Updater.h"

#include "ChildProcess.h"
#include "CommandLine.h"
#include "InstallerFile.h"
#include "ServiceSettings.h"
#include "Settings.h"
#include "UpdateDialog.h"

#include <QDebug>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace
{
const QString UpdateServer = QStringLiteral("UpdateServer");

// The bytes of a text, each widened to one character of the same value.
std::wstring Widen(const std::string& bytes)
{
    std::wstring wide;
    for (const unsigned char byte : bytes)
        wide += static_cast<wchar_t>(byte);
    return wide;
}

std::string Narrow(const std::wstring& wide)
{
    std::string bytes;
    for (const wchar_t character : wide)
        bytes += static_cast<char>(character);
    return bytes;
}

[[noreturn]] void ThrowWrongType(const char* member, const nlohmann::json& value)
{
    throw std::runtime_error(std::string("\"") + member + "\" has the wrong type: " + value.type_name());
}

std::string ReadString(const nlohmann::json& value, const char* member)
{
    if (!value.is_string())
        ThrowWrongType(member, value);
    return value.get<std::string>();
}

// Integers keep their low 32 bits, floating values are truncated toward zero first.
std::uint32_t ReadBuild(const nlohmann::json& value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number_unsigned())
        return static_cast<std::uint32_t>(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return static_cast<std::uint32_t>(value.get<std::int64_t>());
    if (value.is_number_float())
    {
        const double truncated = std::trunc(value.get<double>());
        if (!std::isfinite(truncated))
            throw std::runtime_error("\"build\" is out of range");
        const double low = std::fmod(truncated, 4294967296.0);
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(low));
    }
    ThrowWrongType("build", value);
}

// Hexadecimal digits as strtoul reads them (blanks, a sign and "0x" allowed).
std::uint32_t ReadCrc(const nlohmann::json& value)
{
    const std::string text = ReadString(value, "crc");
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const unsigned long crc = std::strtoul(start, &end, 16);
    if (end == start || errno == ERANGE || crc > 0xFFFFFFFFul)
        throw std::runtime_error("\"crc\" is no 32-bit hexadecimal number");
    return static_cast<std::uint32_t>(crc);
}
}

Updater::Updater(QWidget* parentWidget) : m_NetworkManager(new QNetworkAccessManager(this)), m_ParentWidget(parentWidget)
{
}

Updater::~Updater()
{
    if (m_Dialog)
        m_Dialog->deleteLater();
}

bool Updater::IsServerConfigured()
{
    return ServiceSettings::Read(UpdateServer).IsConfigured();
}

void Updater::GetUpdateInfo(bool download)
{
    const QString channel = Settings::Instance()->GetReleaseChannel();
    const QString path = channel == QLatin1String("dev") || channel == QLatin1String("beta")
        ? QStringLiteral("/data/info_%1.json").arg(channel)
        : QStringLiteral("/data/info.json");
    const ServiceSettings server = ServiceSettings::Read(UpdateServer);
    if (!server.IsConfigured())
    {
        qDebug() << "GetUpdateInfo" << ":" << "No update server.";
        // Callers connect first and may start an event loop after this call.
        QTimer::singleShot(0, this, [this]() { Finish(NoUpdate); });
        return;
    }
    const QNetworkRequest request = server.MakeRequest(path);
    qDebug() << "GetUpdateInfo" << ":" << "Release channel: " << channel << " url: " << request.url().toString();
    QNetworkReply* reply = m_NetworkManager->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, download]() { UpdateInfoReceived(reply, download); });
}

void Updater::UpdateInfoReceived(QNetworkReply* reply, bool download)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
    {
        qDebug() << "UpdateInfoReceived" << ":" << "Error: " << reply->error();
        Finish(InfoRequestFailed);
        return;
    }
    qDebug() << "UpdateInfoReceived" << ":" << "Update info received.";
    if (!ParceUpdateInfo(reply->readAll()) || m_Build <= CurrentBuild)
    {
        Finish(NoUpdate);
        return;
    }
    if (download)
        DownloadUpdate();
    else
        Finish(Ok);
}

bool Updater::ParceUpdateInfo(const QByteArray& body)
{
    m_Version.clear();
    m_Url.clear();
    m_Crc = 0;
    m_HasCrc = false;
    m_Build = 0;
    m_Args.clear();
    m_Force = false;
    try
    {
        const nlohmann::json document = nlohmann::json::parse(body.constData(), body.constData() + body.size());
        if (document.is_object())
        {
            const auto member = [&document](const char* name) { return document.find(name); };
            if (const auto it = member("version"); it != document.end())
                m_Version = ReadString(*it, "version");
            if (const auto it = member("build"); it != document.end())
                m_Build = ReadBuild(*it);
            if (const auto it = member("url"); it != document.end())
                m_Url = ReadString(*it, "url");
            if (const auto it = member("crc"); it != document.end())
            {
                m_Crc = ReadCrc(*it);
                m_HasCrc = true;
            }
            if (const auto it = member("args"); it != document.end())
                m_Args = Widen(ReadString(*it, "args"));
            if (const auto it = member("force"); it != document.end())
            {
                if (!it->is_boolean())
                    ThrowWrongType("force", *it);
                m_Force = it->get<bool>();
            }
        }
    }
    catch (const std::exception& error)
    {
        qDebug().noquote() << "ParceUpdateInfo" << ":" << "Error while parsing json:" << error.what();
        qDebug() << "ParceUpdateInfo" << ":" << body;
        return false;
    }
    qDebug().noquote() << "ParceUpdateInfo" << ":" << "Update version:" << QString::fromStdString(m_Version) << "build"
                       << m_Build;
    return true;
}

void Updater::DownloadUpdate()
{
    if (!OpenUpdateFile())
    {
        Finish(FileError);
        return;
    }
    const QUrl url(QString::fromStdString(m_Url));
    qDebug().noquote() << "DownloadUpdate" << ":" << "Downloading update:" << url.toString();
    // Code that is run afterwards comes over TLS only.
    if (url.scheme() != QLatin1String("https"))
    {
        qDebug() << "DownloadUpdate" << ":" << "Not an https address.";
        m_DownloadFile.close();
        InstallerFile::Remove(m_DownloadFile.fileName().toStdString());
        Finish(DownloadFailed);
        return;
    }
    QNetworkRequest request(url);
    const ServiceSettings server = ServiceSettings::Read(UpdateServer);
    if (server.Serves(url))
        server.Trust(request);
    m_DownloadReply = m_NetworkManager->get(request);
    connect(m_DownloadReply, &QNetworkReply::errorOccurred, this, &Updater::OnDownloadError);
    connect(m_DownloadReply, &QNetworkReply::downloadProgress, this, &Updater::OnDownloadProgressUpdate);
    connect(m_DownloadReply, &QNetworkReply::finished, this, &Updater::OnDownloadFinished);
}

// The installer lands in a new folder of its own that only the user may
// enter, under the last segment of its address (a plain file name).
bool Updater::OpenUpdateFile()
{
    const std::string::size_type slash = m_Url.rfind('/');
    const std::string name = slash == std::string::npos ? m_Url : m_Url.substr(slash + 1);
    m_DownloadFile.setFileName(QString::fromStdString(InstallerFile::MakeTempFilePath(name)));
    if (!m_DownloadFile.fileName().isEmpty() && m_DownloadFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    qDebug() << "OpenUpdateFile" << ":" << "Can't open file.";
    qDebug() << "OpenUpdateFile" << ":" << m_DownloadFile.errorString();
    return false;
}

void Updater::OnDownloadProgressUpdate(qint64 read, qint64 total)
{
    if (!m_DownloadReply)
        return;
    if (!m_Dialog)
    {
        m_Dialog = new UpdateDialog(m_ParentWidget);
        connect(m_Dialog, &UpdateDialog::CancelButtonPressed, this, &Updater::CancelUpdate);
    }
    AppendReceivedData();
    // An unknown (-1) or empty total leaves the bar where it is.
    if (total > 0 && read >= 0)
        m_Dialog->ProgressBar()->setValue(static_cast<int>(static_cast<quint64>(read) * 100 / static_cast<quint64>(total)));
}

void Updater::AppendReceivedData()
{
    const QByteArray data = m_DownloadReply->readAll();
    if (!data.isEmpty() && m_DownloadFile.write(data) != data.size())
        qDebug() << "OnDownloadProgressUpdate" << ":" << m_DownloadFile.errorString();
}

void Updater::OnDownloadError()
{
    if (!m_DownloadReply || m_DownloadReply->error() == QNetworkReply::NoError)
        return;
    const bool cancelled = m_DownloadReply->error() == QNetworkReply::OperationCanceledError;
    m_DownloadReply->deleteLater();
    m_DownloadReply = nullptr;
    if (!cancelled)
    {
        m_DownloadFile.close();
        InstallerFile::Remove(m_DownloadFile.fileName().toStdString());
        Finish(DownloadFailed);
    }
}

void Updater::OnDownloadFinished()
{
    if (m_DownloadReply)
        AppendReceivedData();
    m_DownloadFile.close();
    if (!m_DownloadReply)
        return;
    m_DownloadReply->deleteLater();
    m_DownloadReply = nullptr;
    if (m_Dialog)
    {
        m_Dialog->ActionLabel()->setText(tr("Verifying update..."));
        m_Dialog->CancelButton()->setEnabled(false);
    }
    // A moment later, so that the label is painted first.
    QTimer::singleShot(1, this, [this]() {
        if (CheckUpdateIntegrity())
            PerformUpdate();
        else
        {
            InstallerFile::Remove(m_DownloadFile.fileName().toStdString());
            Finish(IntegrityCheckFailed);
        }
    });
}

// An empty or unreadable file, or information without a checksum, never passes.
bool Updater::CheckUpdateIntegrity()
{
    const std::optional<std::uint32_t> crc = InstallerFile::ComputeFileCrc32(m_DownloadFile.fileName().toStdString());
    const bool passed = m_HasCrc && crc && m_DownloadFile.size() > 0 && *crc == m_Crc;
    if (!passed)
        qDebug() << "CheckUpdateIntegrity" << ":" << "CRC check failed. Expected" << m_Crc << "got" << crc.value_or(0);
    return passed;
}

// The installer runs straight from its file with its arguments split as
// installers expect; no shell sees them. It is removed when it ends.
void Updater::PerformUpdate()
{
    const std::string path = m_DownloadFile.fileName().toStdString();
    const std::string args = Narrow(m_Args);
    const QString commandLine = QStringLiteral("\"%1\" %2").arg(m_DownloadFile.fileName(), QString::fromStdWString(m_Args));
    qDebug() << "PerformUpdate" << ":" << "Command line:" << commandLine;
    ChildProcess installer;
    const bool started = InstallerFile::MakeExecutable(path) && installer.Start(path, SplitCommandLine(args), std::string());
    if (started)
        installer.Wait();
    else
        qDebug() << "PerformUpdate" << ":" << "CreateProcess failed." << installer.Error();
    InstallerFile::Remove(path);
    Finish(started ? Ok : FileError);
}

void Updater::CancelUpdate()
{
    if (m_DownloadReply)
        m_DownloadReply->abort();
    if (m_DownloadFile.isOpen())
        m_DownloadFile.close();
    m_DownloadReply = nullptr;
    InstallerFile::Remove(m_DownloadFile.fileName().toStdString());
    Finish(Cancelled);
}

void Updater::Finish(Status status)
{
    if (m_Finished)
        return;
    m_Finished = true;
    emit Finished(status);
}
