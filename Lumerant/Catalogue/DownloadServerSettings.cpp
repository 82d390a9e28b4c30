#include "DownloadServerSettings.h"

#include "Settings.h"

#include <QDebug>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

namespace
{
const int DefaultHttpsPort = 443;
}

DownloadServerSettings::DownloadServerSettings()
{
    Settings* settings = Settings::Instance();
    m_Host = settings->GetStringValue(QStringLiteral("DownloadServerHost"), QString()).trimmed();
    const int port = settings->GetIntValue(QStringLiteral("DownloadServerPort"), 0);
    m_Port = port > 0 && port <= 65535 ? port : DefaultHttpsPort;
    m_CaFile = settings->GetStringValue(QStringLiteral("DownloadServerCaFile"), QString());
}

QUrl DownloadServerSettings::MakeUrl(const QString& path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(m_Host);
    url.setPort(m_Port);
    url.setPath(path);
    return url;
}

QNetworkRequest DownloadServerSettings::MakeRequest(const QString& path) const
{
    QNetworkRequest request(MakeUrl(path));
    if (m_CaFile.isEmpty())
        return request;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> authorities = QSslCertificate::fromPath(m_CaFile);
    // No readable authority trusts no server: the request fails rather than
    // falling back to the system's authorities.
    if (authorities.isEmpty())
        qDebug() << "DownloadServerSettings" << ":" << "No certificate in" << m_CaFile;
    configuration.setCaCertificates(authorities);
    request.setSslConfiguration(configuration);
    return request;
}
