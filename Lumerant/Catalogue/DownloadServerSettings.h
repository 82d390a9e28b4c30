#pragma once

#include <QString>

class QNetworkRequest;
class QUrl;

// Where the maker's download server is: "DownloadServerHost" (empty: the
// server is off and nothing may be requested), "DownloadServerPort" (0 or
// missing: 443) and "DownloadServerCaFile" (a file of certificate
// authorities trusted instead of the system's; empty: the system's). Read
// once, when made. Requests go over HTTPS only.
class DownloadServerSettings
{
public:
    DownloadServerSettings();

    bool IsConfigured() const { return !m_Host.isEmpty(); }
    const QString& GetHost() const { return m_Host; }
    int GetPort() const { return m_Port; }
    const QString& GetCaFile() const { return m_CaFile; }

    // The HTTPS address of the path on the server.
    QUrl MakeUrl(const QString& path) const;
    // A request of the path that trusts the configured authorities.
    QNetworkRequest MakeRequest(const QString& path) const;

private:
    QString m_Host;
    int m_Port = 443;
    QString m_CaFile;
};
