#pragma once

#include "HostedProduct.h"
#include "StoreProduct.h"

#include <QMetaObject>
#include <QObject>

#include <string>
#include <vector>

class QJsonValue;
class QNetworkAccessManager;
class QNetworkReply;

Q_DECLARE_INTERFACE(HostedProduct::Listener, "HostedProduct::Listener")

// The content store: the registry of the downloadable scenes. It asks the
// download server once per run which content it offers, hands each answer
// to the product it names, and turns the products' reports into signals.
// Created on first use, lives until the process ends. GUI thread only.
class Store : public QObject, public HostedProduct::Listener
{
    Q_OBJECT
    Q_INTERFACES(HostedProduct::Listener)

public:
    // The listener interface of the content records, under the store's name.
    using Listener = HostedProduct::Listener;

    static Store* Instance();
    ~Store() override;

    // The application id ("LumerantWin") and version that requests and product ids use.
    static void SetAppInfo(const std::string& appId, const std::string& version);
    // The application id, a full stop and the text.
    static std::string MakeAppPath(const std::string& text);

    // Asks the download server for its content information; nothing when no
    // server is configured.
    void RequestHostedContentInfo();
    // The first registered product with exactly this id; null when none.
    TStoreProductPtr FindProduct(const std::string& id) const;
    bool IsStoreDataReceived() const { return m_StoreDataReceived; }
    void AddProduct(TStoreProductPtr product);

    void HostedContentDataReceived(QNetworkReply* reply);

    void OnDownloadStateChanged(HostedProduct* product) override;
    void OnDownloadProgressUpdated(HostedProduct* product) override;
    void OnDownloadInfoUpdated(HostedProduct* product) override;
    void OnDeinstallationFinished(HostedProduct* product) override;

signals:
    void DownloadStateChanged(const TStoreProductPtr&);
    void DownloadProgressUpdated(const TStoreProductPtr&);
    void UpdateDownloadInfo(const TStoreProductPtr&);
    void DeinstallationFinished(const TStoreProductPtr&);
    void StoreDataReceived();

private:
    Store();
    // Applies one entry of the reply; false when it is malformed.
    bool ApplyEntry(const QString& id, const QJsonValue& value);
    template <typename Signal>
    void Relay(HostedProduct* product, Signal signal);

    std::vector<TStoreProductPtr> m_Products;
    QNetworkAccessManager* m_NetworkManager = nullptr;
    QMetaObject::Connection m_ReplyConnection;
    bool m_StoreDataReceived = false;
};

// Registers the downloadable scenes with the versions this release accepts,
// asks the server for its content and lets the catalogue play a downloadable
// scene only when its content is installed. Once, at start-up.
void InitStore();
