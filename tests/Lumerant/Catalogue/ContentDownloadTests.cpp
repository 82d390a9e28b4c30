#include "HostedProduct.h"

#include "ContentFixtures.h"
#include "Lumerant/TestSupport/LoopbackService.h"
#include "Store.h"
#include "ZtAnalytics.h"
#include "ZtAnalyticsWorker.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace ContentFixtures;

namespace
{
const std::string kId = "LumerantWin.tarnwick";
const std::string kPath = "/hostedcontent/tarnwick.zip";

// The names of the analytics events queued so far whose label is the product.
std::vector<std::string> ProductEvents()
{
    std::vector<std::string> names;
    for (const ZtAnalyticsWorker::Message& message : ZtAnalytics::Instance()->GetWorker()->GetQueue())
    {
        const QJsonObject event = message.json.value("events").toArray().at(0).toObject();
        if (event.value("params").toObject().value("label").toString().toStdString() == kId)
            names.push_back(event.value("name").toString().toStdString());
    }
    return names;
}

// A product with installed content of version 1.0.1, registered with the
// store, whose server offers the answer at kPath; it records each state the
// store reports, with the product's events queued by then.
class DownloadFixture
{
public:
    DownloadFixture(const std::string& tag, HttpResponse answer, bool installedAsFolder = false)
        : app(tag)
        , service([answer](const HttpRequest& request) {
            HttpResponse notFound;
            notFound.status = 404;
            return request.target == kPath ? answer : notFound;
        })
    {
        service.Configure(QStringLiteral("DownloadServer"));
        app.TurnOnAnalytics();
        if (installedAsFolder)
            WriteFile(app.ContentFolder() / kId / "ContentInfo.plist", Info("1.0.1"));
        else
            WriteFile(app.ContentFolder() / kId, ContentZip("1.0.1"));
        product = std::make_shared<HostedProduct>(kId, std::vector<std::string>{"1.0."}, Store::Instance());
        Store::Instance()->AddProduct(product);
        product->m_Url = service.Url(kPath);
        product->m_ServerVersion = "1.0.2";
        QObject::connect(Store::Instance(), &Store::DownloadStateChanged, [this](const TStoreProductPtr&) {
            states.push_back(product->m_State);
            eventsAtState.push_back(ProductEvents());
        });
    }

    // Downloads and waits until the product has settled.
    void Download()
    {
        product->Download();
        EXPECT_TRUE(WaitUntil([this] { return product->m_State == HostedProduct::Idle || product->m_State == HostedProduct::Failed; }));
    }

    ContentTestApp app;
    LoopbackService service;
    std::shared_ptr<HostedProduct> product;
    std::vector<int> states;
    std::vector<std::vector<std::string>> eventsAtState;
};

HttpResponse Body(const QByteArray& body)
{
    HttpResponse response;
    response.body = body.toStdString();
    return response;
}
}

TEST(ContentDownload, InstallsADownloadedArchiveInPlaceOfTheOldContent)
{
    for (const bool installedAsFolder : {false, true})
    {
        SCOPED_TRACE(installedAsFolder ? "installed as a folder" : "installed as an archive");
        const QByteArray zip = ContentZip("1.0.2");
        DownloadFixture fixture("download", Body(zip), installedAsFolder);
        HostedProduct& product = *fixture.product;
        product.m_ServerSize = zip.size();
        ASSERT_EQ("1.0.1", product.m_InstalledVersion);

        fixture.Download();

        const std::vector<int> states = {HostedProduct::Starting, HostedProduct::Downloading,
                                         HostedProduct::Installing, HostedProduct::Idle};
        EXPECT_EQ(states, fixture.states);
        EXPECT_EQ("1.0.2", product.m_InstalledVersion);
        EXPECT_TRUE(product.IsInstalled());
        EXPECT_FALSE(product.IsUpdateAvailable());
        EXPECT_EQ(zip.size(), product.m_InstalledSize);
        EXPECT_EQ(100, product.m_Progress);
        EXPECT_EQ(zip, ReadFile(product.GetContentPath()));
        EXPECT_FALSE(std::filesystem::exists(product.GetDownloadPath()));
        // The event follows the report of the idle state.
        ASSERT_EQ(4u, fixture.eventsAtState.size());
        EXPECT_TRUE(fixture.eventsAtState.back().empty());
        EXPECT_EQ(std::vector<std::string>{"InappDownloaded"}, ProductEvents());
    }
}

TEST(ContentDownload, AFailedDownloadKeepsTheInstalledContent)
{
    const QByteArray zip = ContentZip("1.0.2");
    struct Case
    {
        const char* name;
        HttpResponse answer;
        std::int64_t serverSize;
        bool plainHttp;
    };
    HttpResponse missing;
    missing.status = 404;
    const Case cases[] = {
        {"truncated archive", Body(zip.left(zip.size() / 2)), 0, false},
        {"size other than announced", Body(zip), zip.size() + 1, false},
        {"not a zip archive", Body("<html>not found</html>"), 0, false},
        {"entry leaving its folder", Body(Zip({{"ContentInfo.plist", Info("1.0.2")}, {"../x", "evil"}})), 0, false},
        {"absolute entry", Body(Zip({{"ContentInfo.plist", Info("1.0.2")}, {"/tmp/x", "evil"}})), 0, false},
        {"unsupported version", Body(ContentZip("2.0.0")), 0, false},
        {"no version file", Body(Zip({{"Scenes/Main.SSS", "s"}})), 0, false},
        {"server error", missing, 0, false},
        {"plain http address", Body(zip), 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DownloadFixture fixture("download-fails", c.answer);
        HostedProduct& product = *fixture.product;
        product.m_ServerSize = c.serverSize;
        if (c.plainHttp)
            product.m_Url = "http" + product.m_Url.substr(5);

        fixture.Download();

        EXPECT_EQ(HostedProduct::Failed, product.m_State);
        EXPECT_EQ(std::vector<std::string>{"InappFailed"}, ProductEvents());
        EXPECT_EQ("1.0.1", product.m_InstalledVersion);
        EXPECT_TRUE(product.IsInstalled());
        EXPECT_EQ("1.0.1", ReadContentVersionFromArchive(product.GetContentPath()));
        EXPECT_FALSE(std::filesystem::exists(fixture.app.ContentFolder() / "x"));
        EXPECT_EQ(c.plainHttp ? 0u : 1u, fixture.service.Server().Requests().size());
        if (c.plainHttp)
        {
            EXPECT_FALSE(std::filesystem::exists(product.GetDownloadPath()));
        }
    }
}

TEST(ContentDownload, DownloadDoesNothingWithoutServerDataOrWhileOneRuns)
{
    DownloadFixture fixture("download-idle", Body(ContentZip("1.0.2")));
    HostedProduct& product = *fixture.product;
    product.m_Url.clear();

    product.Download();

    EXPECT_TRUE(fixture.states.empty());
    EXPECT_EQ("1.0.1", product.m_InstalledVersion);

    product.m_Url = fixture.service.Url(kPath);
    product.Download();
    product.Download();
    fixture.Download();
    EXPECT_EQ(4u, fixture.states.size());
    EXPECT_EQ(1u, fixture.service.Server().Requests().size());
    EXPECT_EQ("1.0.2", product.m_InstalledVersion);
}

TEST(ContentDownload, UninstallRemovesAFolderButNoFileOutsideIt)
{
    DownloadFixture fixture("uninstall", Body(QByteArray()), true);
    HostedProduct& product = *fixture.product;
    const std::filesystem::path outside = fixture.app.ContentFolder().parent_path() / "keep.txt";
    WriteFile(outside, "keep");
    std::filesystem::create_symlink(outside, product.GetContentPath() / "link");
    int removed = 0;
    QObject::connect(Store::Instance(), &Store::DeinstallationFinished, [&removed] { ++removed; });

    product.Uninstall();

    EXPECT_EQ(1, removed);
    EXPECT_FALSE(std::filesystem::exists(product.GetContentPath()));
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_FALSE(product.IsInstalled());
    EXPECT_EQ(0, product.m_InstalledSize);
}
