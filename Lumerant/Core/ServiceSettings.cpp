#include "ServiceSettings.h"

#include <QDebug>
#include <QNetworkRequest>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

namespace
{
const int kHttpsPort = 443;
}

ServiceSettings ServiceSettings::Read(const QString& name)
{
    // A plain read: a service that is off leaves no keys behind.
    const QSettings settings;
    ServiceSettings service;
    service.host = settings.value(name + QStringLiteral("Host")).toString().trimmed();
    const int port = settings.value(name + QStringLiteral("Port")).toInt();
    service.port = port > 0 && port <= 65535 ? port : kHttpsPort;
    service.caFile = settings.value(name + QStringLiteral("CaFile")).toString();
    return service;
}

QUrl ServiceSettings::MakeUrl(const QString& path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    if (port != kHttpsPort)
        url.setPort(port);
    url.setPath(path);
    return url;
}

bool ServiceSettings::Serves(const QUrl& url) const
{
    return IsConfigured() && url.isValid() && url.scheme() == QLatin1String("https")
        && url.host().compare(host, Qt::CaseInsensitive) == 0 && url.port(kHttpsPort) == port;
}

void ServiceSettings::Trust(QNetworkRequest& request) const
{
    if (caFile.isEmpty())
        return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> authorities = QSslCertificate::fromPath(caFile);
    // No readable authority trusts no server: the request fails rather than
    // falling back to the system's authorities.
    if (authorities.isEmpty())
        qDebug() << "ServiceSettings" << ":" << "No certificate in" << caFile;
    configuration.setCaCertificates(authorities);
    request.setSslConfiguration(configuration);
}

QNetworkRequest ServiceSettings::MakeRequest(const QString& path) const
{
    QNetworkRequest request(MakeUrl(path));
    Trust(request);
    return request;
}
