#pragma once

#include <QString>

class QNetworkRequest;
class QUrl;

// Where one of the maker's online services answers, read from the settings
// keys "<Name>Host", "<Name>Port" and "<Name>CaFile". A service without a
// host is off: nothing may be sent to it. Services are spoken to over HTTPS
// only.
struct ServiceSettings
{
    QString host;
    // 0 or missing: 443.
    int port = 443;
    // A file of certificate authorities trusted instead of the system's; empty: the system's.
    QString caFile;

    static ServiceSettings Read(const QString& name);

    bool IsConfigured() const { return !host.isEmpty(); }
    // https://host:port followed by the path.
    QUrl MakeUrl(const QString& path) const;
    // Whether the address is HTTPS on this service's host and port.
    bool Serves(const QUrl& url) const;
    // Makes the request trust the service's certificate authorities.
    void Trust(QNetworkRequest& request) const;
    // A request of the path on this service that trusts its authorities.
    QNetworkRequest MakeRequest(const QString& path) const;
};
