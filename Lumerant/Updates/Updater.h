#pragma once

#include <QFile>
#include <QObject>

#include <cstdint>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;
class QWidget;
class UpdateDialog;

// One check for a newer build of the program on the product's web server
// (settings "UpdateServerHost", "UpdateServerPort", "UpdateServerCaFile";
// no host, no check) and, when asked, the download, check and run of its
// installer, with the progress shown over the given window. Each check ends
// with exactly one Finished; the caller then deletes the updater (deferred).
// GUI thread only.
class Updater : public QObject
{
    Q_OBJECT
public:
    enum Status
    {
        Ok = 0,
        NoUpdate = 1,
        Cancelled = 2,
        InfoRequestFailed = 3,
        DownloadFailed = 4,
        FileError = 5,
        IntegrityCheckFailed = 6,
    };
    Q_ENUM(Status)

    // The build of this program; published builds above it are updates.
    static constexpr std::uint32_t CurrentBuild = 539;

    explicit Updater(QWidget* parentWidget);
    ~Updater() override;

    // Whether an update server is set: without one there are no updates to look for.
    static bool IsServerConfigured();

    // Asks for the update information of the release channel; with download
    // set, a newer build is downloaded, checked and installed.
    void GetUpdateInfo(bool download);

    // The installer's path while it is downloaded (for tests and the log).
    QString DownloadPath() const { return m_DownloadFile.fileName(); }

signals:
    void Finished(Status status);

protected slots:
    void OnDownloadProgressUpdate(qint64 read, qint64 total);

public slots:
    void CancelUpdate();

private:
    void UpdateInfoReceived(QNetworkReply* reply, bool download);
    bool ParceUpdateInfo(const QByteArray& body);
    void DownloadUpdate();
    bool OpenUpdateFile();
    bool CheckUpdateIntegrity();
    void PerformUpdate();
    void OnDownloadError();
    void OnDownloadFinished();
    void AppendReceivedData();
    void Finish(Status status);

    QNetworkAccessManager* m_NetworkManager;
    QNetworkReply* m_DownloadReply = nullptr;
    QFile m_DownloadFile;
    std::string m_Version;
    std::string m_Url;
    std::uint32_t m_Crc = 0;
    // Whether the information named a checksum at all: without one nothing is run.
    bool m_HasCrc = false;
    std::uint32_t m_Build = 0;
    std::wstring m_Args;
    bool m_Force = false;
    QWidget* m_ParentWidget;
    UpdateDialog* m_Dialog = nullptr;
    bool m_Finished = false;
};
