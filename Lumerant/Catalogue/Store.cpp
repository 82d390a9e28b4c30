#include "Store.h"

#include "DownloadServerSettings.h"
#include "PSProductList.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace
{
Store* g_Store = nullptr;
std::string g_AppId;
std::string g_AppVersion;

struct DownloadableScene
{
    const char* sceneId;
    std::vector<std::string> acceptedVersions;
};

const std::vector<std::string> kFirstRelease = {"1.0."};
const std::vector<std::string> kFirstTwoReleases = {"1.0.", "1.1."};

// In registration order.
const DownloadableScene kDownloadableScenes[] = {
    {"braziel", kFirstRelease},
    {"the_chronelle", kFirstRelease},
    {"tickerand", kFirstRelease},
    {"hoarwend", kFirstRelease},
    {"hathercombe", kFirstTwoReleases},
    {"lotavane_brevaine", kFirstRelease},
    {"lotavane_osmelle", kFirstRelease},
    {"lotavane_dalquen", kFirstRelease},
    {"lotavane_tessiry", kFirstRelease},
    {"thistlebourne", kFirstRelease},
    {"brightholm", kFirstTwoReleases},
    {"finnavar_corvenne", {"1.1."}},
    {"finnavar_strelaine", kFirstRelease},
    {"finnavar_quorrith", kFirstRelease},
    {"tarnwick", kFirstTwoReleases},
    {"drifthollow", kFirstTwoReleases},
    {"ghastleigh", kFirstTwoReleases},
    {"wraithmoor", kFirstTwoReleases},
    {"yulemont", kFirstTwoReleases},
    {"rimeholt", {"1.2."}},
    {"orbelline_ondrelle", kFirstRelease},
    {"orbelline_marvessa", kFirstRelease},
    {"orbelline_civitane", kFirstRelease},
    {"orbelline_faunelle", kFirstRelease},
    {"orbelline_florique", kFirstRelease},
    {"marivelle", kFirstRelease},
    {"pellucine", kFirstRelease},
    {"shoalmere", kFirstRelease},
    {"astrolind", kFirstRelease},
    {"primrell", kFirstTwoReleases},
    {"verdancy", kFirstRelease},
    {"brannoway", kFirstRelease},
    {"haymarrow", kFirstRelease},
    {"ruddermoor", kFirstRelease},
    {"morrowick", kFirstRelease},
    {"glimmerholt", kFirstRelease},
    {"belvoren", kFirstRelease},
    {"fennmarch", kFirstRelease},
    {"ostrevane", kFirstRelease},
    {"elowmere", kFirstRelease},
    {"vantscroft", kFirstRelease},
    {"crowmantle", kFirstRelease},
    {"cairnfell", kFirstRelease},
    {"dornhallow", kFirstRelease},
    {"solavine", kFirstRelease},
    {"quillstead", kFirstRelease},
    {"umbrastone", kFirstRelease},
    {"nightharrow", kFirstRelease},
    {"jubrieth", kFirstRelease},
    {"quessaly", kFirstRelease},
    {"duskaran", kFirstRelease},
    {"petalune", kFirstRelease},
    {"shirenza", kFirstRelease},
    {"glaciara", kFirstRelease},
    {"the_fobrique", kFirstRelease},
};

std::string StoreText(const QJsonValue& value)
{
    return value.isString() ? value.toString().toStdString() : std::string();
}

std::int64_t Size(const QJsonValue& value)
{
    bool ok = false;
    const qlonglong size = value.isString() ? value.toString().toLongLong(&ok, 10) : 0;
    return ok ? size : 0;
}
}

Store* Store::Instance()
{
    if (!g_Store)
        g_Store = new Store();
    return g_Store;
}

Store::Store()
    : m_NetworkManager(new QNetworkAccessManager())
{
    qRegisterMetaType<TStoreProductPtr>();
    m_ReplyConnection = connect(m_NetworkManager, &QNetworkAccessManager::finished, this,
                                &Store::HostedContentDataReceived, Qt::DirectConnection);
}

Store::~Store()
{
    disconnect(m_ReplyConnection);
    m_NetworkManager->deleteLater();
    g_Store = nullptr;
}

void Store::SetAppInfo(const std::string& appId, const std::string& version)
{
    g_AppId = appId;
    g_AppVersion = version;
}

std::string Store::MakeAppPath(const std::string& text)
{
    return g_AppId + "." + text;
}

void Store::RequestHostedContentInfo()
{
    const DownloadServerSettings server;
    if (!server.IsConfigured())
        return;
    QNetworkRequest request(server.MakeUrl(QStringLiteral("/hostedcontent/info/%1/%2")
                                               .arg(QString::fromStdString(g_AppId),
                                                    QString::fromStdString(g_AppVersion))));
    server.Trust(request);
    m_NetworkManager->get(request);
}

TStoreProductPtr Store::FindProduct(const std::string& id) const
{
    for (const TStoreProductPtr& product : m_Products)
    {
        if (product->GetId() == id)
            return product;
    }
    return nullptr;
}

void Store::AddProduct(TStoreProductPtr product)
{
    m_Products.push_back(std::move(product));
}

void Store::HostedContentDataReceived(QNetworkReply* reply)
{
    m_StoreDataReceived = false;
    if (reply->error() != QNetworkReply::NoError)
    {
        qDebug() << "Store::HostedContentDataReceived error:"
                 << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
    }
    else
    {
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        if (document.isObject())
        {
            m_StoreDataReceived = true;
            const QJsonObject entries = document.object();
            for (auto it = entries.begin(); it != entries.end(); ++it)
            {
                if (!ApplyEntry(it.key(), it.value()))
                    m_StoreDataReceived = false;
            }
        }
    }
    reply->deleteLater();
    if (m_StoreDataReceived)
        emit StoreDataReceived();
}

bool Store::ApplyEntry(const QString& id, const QJsonValue& value)
{
    auto product = std::dynamic_pointer_cast<HostedProduct>(FindProduct(id.toStdString()));
    if (!product)
    {
        qDebug() << "Store::HostedContentDataReceived warning: no hosted product with id" << id << "found.";
        return true;
    }
    if (!value.isObject())
    {
        qDebug() << "Store::HostedContentDataReceived error: unexpected data received.";
        return false;
    }
    const QJsonObject entry = value.toObject();
    if (!entry.contains(QStringLiteral("url")) || !entry.contains(QStringLiteral("version"))
        || !entry.contains(QStringLiteral("size")))
    {
        qDebug() << "Store::HostedContentDataReceived error: missing required data for" << id << ".";
        return false;
    }
    product->m_Url = StoreText(entry.value(QStringLiteral("url")));
    product->m_ServerVersion = StoreText(entry.value(QStringLiteral("version")));
    product->m_ServerSize = Size(entry.value(QStringLiteral("size")));
    return true;
}

template <typename Signal>
void Store::Relay(HostedProduct* product, Signal signal)
{
    const TStoreProductPtr found = FindProduct(product->GetId());
    if (found)
        emit(this->*signal)(found);
}

void Store::OnDownloadStateChanged(HostedProduct* product)
{
    Relay(product, &Store::DownloadStateChanged);
}

void Store::OnDownloadProgressUpdated(HostedProduct* product)
{
    Relay(product, &Store::DownloadProgressUpdated);
}

void Store::OnDownloadInfoUpdated(HostedProduct* product)
{
    Relay(product, &Store::UpdateDownloadInfo);
}

void Store::OnDeinstallationFinished(HostedProduct* product)
{
    Relay(product, &Store::DeinstallationFinished);
}

void InitStore()
{
    qDebug() << "InitStore" << ":";
    Store::SetAppInfo("LumerantWin", QCoreApplication::applicationVersion().toStdString());
    Store* store = Store::Instance();
    store->RequestHostedContentInfo();
    for (const DownloadableScene& scene : kDownloadableScenes)
        store->AddProduct(
            std::make_shared<HostedProduct>(Store::MakeAppPath(scene.sceneId), scene.acceptedVersions, store));
    PSProductList::SetAvailabilityTest([](PSProductPtr product) {
        const TStoreProductPtr content = product->GetHostedContent();
        return !content || content->IsInstalled();
    });
    PSProductList::SetBuiltInTest([](PSProductPtr product) { return !product->GetHostedContent(); });
}
