#include "Store.h"

#include "ContentFixtures.h"
#include "DownloadServerSettings.h"
#include "Lumerant/TestSupport/LoopbackService.h"
#include "Lumerant/TestSupport/MessageCapture.h"
#include "PSProductList.h"
#include "ProductManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace
{
const std::string kTarnwick = "LumerantWin.tarnwick";
const std::string kBraziel = "LumerantWin.braziel";

std::shared_ptr<HostedProduct> Register(const std::string& id)
{
    auto product = std::make_shared<HostedProduct>(id, std::vector<std::string>{"1.0."}, Store::Instance());
    Store::Instance()->AddProduct(product);
    return product;
}

HttpResponse Answer(int status, const std::string& body)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    return response;
}

// Fetches an answer of the loopback server with a network manager of the
// test's own, for the store's reply handler.
QNetworkReply* Fetch(LoopbackService& service)
{
    static QNetworkAccessManager* manager = nullptr;
    delete manager;
    manager = new QNetworkAccessManager();
    QNetworkRequest request(QUrl(QString::fromStdString(service.Url("/info"))));
    DownloadServerSettings().Trust(request);
    QNetworkReply* reply = manager->get(request);
    EXPECT_TRUE(WaitUntil([reply] { return reply->isFinished(); }));
    return reply;
}
}

TEST(Store, HandlesEachKindOfReply)
{
    const char* const valid = R"("LumerantWin.tarnwick": {"url": "https://x/t.zip", "version": "1.0.4", "size": "1234"})";
    struct Case
    {
        std::string body;
        int status;
        bool signal;
        bool applied;
        std::string url;
        std::int64_t size;
        QString log;
    };
    const Case cases[] = {
        {"{}", 200, true, false, "", 0, ""},
        {"[{}]", 200, false, false, "", 0, ""},
        {"no json", 200, false, false, "", 0, ""},
        {"", 200, false, false, "", 0, ""},
        {std::string("{") + valid + "}", 200, true, true, "https://x/t.zip", 1234, ""},
        {R"({"LumerantWin.tarnwick": {"url": null, "version": "1.0.4", "size": 77}})", 200, true, true, "", 0, ""},
        {std::string(R"({"LumerantWin.nowhere": {"url": "u", "version": "v", "size": "1"}, )") + valid + "}", 200, true, true,
         "https://x/t.zip", 1234,
         R"(Store::HostedContentDataReceived warning: no hosted product with id "LumerantWin.nowhere" found.)"},
        {std::string(R"({"LumerantWin.braziel": {"url": "u", "version": "v"}, )") + valid + "}", 200, false, true,
         "https://x/t.zip", 1234,
         R"(Store::HostedContentDataReceived error: missing required data for "LumerantWin.braziel" .)"},
        {std::string(R"({"LumerantWin.braziel": "1.0.1", )") + valid + "}", 200, false, true, "https://x/t.zip", 1234,
         "Store::HostedContentDataReceived error: unexpected data received."},
        {std::string("{") + valid + "}", 404, false, false, "", 0,
         "Store::HostedContentDataReceived error: ContentNotFoundError"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("reply " + std::to_string(c.status) + ": " + c.body);
        ContentTestApp app("store-replies");
        LoopbackService service([&c](const HttpRequest&) { return Answer(c.status, c.body); });
        service.Configure(QStringLiteral("DownloadServer"));
        const auto tarnwick = Register(kTarnwick);
        const auto braziel = Register(kBraziel);
        int emitted = 0;
        QObject::connect(Store::Instance(), &Store::StoreDataReceived, [&emitted] { ++emitted; });
        QNetworkReply* reply = Fetch(service);
        MessageCapture log;
        Store::Instance()->HostedContentDataReceived(reply);

        EXPECT_EQ(c.signal ? 1 : 0, emitted);
        EXPECT_EQ(c.signal, Store::Instance()->IsStoreDataReceived());
        EXPECT_EQ(c.url, tarnwick->m_Url);
        EXPECT_EQ(c.size, tarnwick->m_ServerSize);
        EXPECT_EQ(c.applied ? "1.0.4" : "", tarnwick->m_ServerVersion);
        EXPECT_TRUE(braziel->m_Url.empty());
        EXPECT_EQ(c.log.isEmpty() ? QStringList() : QStringList{c.log}, MessageCapture::Messages());
    }
}

TEST(Store, AsksTheConfiguredServerOnceOverHttps)
{
    ContentTestApp app("store-request");
    LoopbackService service([](const HttpRequest&) {
        return Answer(200, R"({"LumerantWin.tarnwick": {"url": "https://x/t.zip", "version": "1.0.4", "size": "9"}})");
    });
    service.Configure(QStringLiteral("DownloadServer"));
    const auto tarnwick = Register(kTarnwick);
    bool received = false;
    QObject::connect(Store::Instance(), &Store::StoreDataReceived, [&received] { received = true; });

    Store::Instance()->RequestHostedContentInfo();

    ASSERT_TRUE(WaitUntil([&received] { return received; }));
    EXPECT_EQ("1.0.4", tarnwick->m_ServerVersion);
    const std::vector<HttpRequest> requests = service.Server().Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("GET", requests[0].method);
    EXPECT_EQ("/hostedcontent/info/LumerantWin/1.6.0", requests[0].target);
}

TEST(Store, ANetworkErrorLeavesTheProductsWithoutServerData)
{
    ContentTestApp app("store-refused");
    QSettings settings;
    settings.setValue("DownloadServerHost", "127.0.0.1");
    // Nothing listens on port 1.
    settings.setValue("DownloadServerPort", 1);
    const auto tarnwick = Register(kTarnwick);
    MessageCapture log;

    Store::Instance()->RequestHostedContentInfo();

    ASSERT_TRUE(WaitUntil([] { return !MessageCapture::Messages().isEmpty(); }));
    EXPECT_EQ(QStringList{"Store::HostedContentDataReceived error: ConnectionRefusedError"}, MessageCapture::Messages());
    EXPECT_FALSE(Store::Instance()->IsStoreDataReceived());
    EXPECT_TRUE(tarnwick->m_Url.empty());
    EXPECT_EQ(0, tarnwick->m_ServerSize);
}

TEST(Store, RelaysReportsOfRegisteredProductsOnly)
{
    ContentTestApp app("store-relay");
    Store* store = Store::Instance();
    const auto tarnwick = Register(kTarnwick);
    HostedProduct stranger("LumerantWin.stranger", {}, store);
    std::vector<std::pair<std::string, TStoreProductPtr>> relayed;
    QObject::connect(store, &Store::DownloadStateChanged,
                     [&relayed](const TStoreProductPtr& p) { relayed.emplace_back("state", p); });
    QObject::connect(store, &Store::DownloadProgressUpdated,
                     [&relayed](const TStoreProductPtr& p) { relayed.emplace_back("progress", p); });
    QObject::connect(store, &Store::UpdateDownloadInfo,
                     [&relayed](const TStoreProductPtr& p) { relayed.emplace_back("info", p); });
    QObject::connect(store, &Store::DeinstallationFinished,
                     [&relayed](const TStoreProductPtr& p) { relayed.emplace_back("removed", p); });

    for (HostedProduct* product : {static_cast<HostedProduct*>(&stranger), tarnwick.get()})
    {
        store->OnDownloadStateChanged(product);
        store->OnDownloadProgressUpdated(product);
        store->OnDownloadInfoUpdated(product);
        store->OnDeinstallationFinished(product);
    }

    const std::vector<std::pair<std::string, TStoreProductPtr>> expected = {
        {"state", tarnwick}, {"progress", tarnwick}, {"info", tarnwick}, {"removed", tarnwick}};
    EXPECT_EQ(expected, relayed);
    EXPECT_EQ(tarnwick, store->FindProduct(kTarnwick));
    EXPECT_EQ(nullptr, store->FindProduct("LumerantWin.Tarnwick"));
    EXPECT_EQ(static_cast<HostedProduct::Listener*>(store), qobject_cast<HostedProduct::Listener*>(store));
}

TEST(Store, InitStoreRegistersTheDownloadableScenesWithoutAskingAnUnconfiguredServer)
{
    ContentTestApp app("store-init");
    QCoreApplication::setApplicationVersion("1.6.0");
    MessageCapture log;

    InitStore();

    Store* store = Store::Instance();
    const struct
    {
        const char* id;
        std::vector<std::string> accepted;
    } rows[] = {
        {"LumerantWin.braziel", {"1.0."}},
        {"LumerantWin.tarnwick", {"1.0.", "1.1."}},
        {"LumerantWin.finnavar_corvenne", {"1.1."}},
        {"LumerantWin.rimeholt", {"1.2."}},
        {"LumerantWin.the_fobrique", {"1.0."}},
    };
    for (const auto& row : rows)
    {
        auto product = std::dynamic_pointer_cast<HostedProduct>(store->FindProduct(row.id));
        ASSERT_NE(nullptr, product) << row.id;
        EXPECT_EQ(row.accepted, product->m_AcceptedVersions) << row.id;
        EXPECT_FALSE(product->IsInstalled()) << row.id;
    }
    EXPECT_TRUE(std::filesystem::is_directory(app.ContentFolder()));
    EXPECT_EQ(QStringList{"InitStore :"}, MessageCapture::Messages());
}

TEST(Store, TheAuthoredCatalogueLinksItsDownloadableScenes)
{
    ContentTestApp app("store-catalogue");
    const QDir source(QString::fromStdString(TestPaths::SourceDir()) + "/resources/Catalogue");
    for (const char* name : {"Wallpapers.plist", "Tags.plist", "TagGroups.plist"})
    {
        QFile file(source.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        app.WriteFile(name, file.readAll());
    }
    const std::filesystem::path installed = app.ContentFolder() / "LumerantWin.tarnwick";
    ContentFixtures::WriteFile(installed / "ContentInfo.plist", ContentFixtures::Info("1.1.0"));
    InitStore();
    MessageCapture log;

    ASSERT_TRUE(ProductManager::Instance()->LoadProducts());

    const PSProductListPtr all = ProductManager::Instance()->GetAllProducts();
    size_t linked = 0;
    for (size_t i = 0; i < all->Size(); ++i)
    {
        const PSProductPtr product = all->At(i);
        const TStoreProductPtr content = product->GetHostedContent();
        linked += content ? 1 : 0;
        const bool playable = !content || content->GetId() == "LumerantWin.tarnwick";
        EXPECT_EQ(playable, PSProductList::IsAvailable(product)) << product->GetName().toStdString();
    }
    EXPECT_EQ(59u, linked);
    EXPECT_TRUE(MessageCapture::Containing({"WARNING"}).isEmpty()) << MessageCapture::Messages().join('\n').toStdString();
    delete ProductManager::Instance();
}
