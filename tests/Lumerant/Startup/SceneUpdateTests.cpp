// What a loaded catalogue and the content store's information lead to:
// installed scenes updated at once, or only an update report.

#include "HostedProduct.h"
#include "LMApplication.h"
#include "ProductManager.h"
#include "ScreensaverController.h"
#include "Settings.h"
#include "Store.h"

#include "Lumerant/Catalogue/ContentFixtures.h"
#include "Lumerant/TestSupport/LoopbackService.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>

namespace
{
const std::string SceneA = "LumerantWin.scene_a";
const std::string SceneB = "LumerantWin.scene_b";

class SceneUpdateTest : public ::testing::Test
{
protected:
    SceneUpdateTest()
        : m_App("scene-updates")
        , m_Content([this](const HttpRequest& request) { return ServeContent(request); })
        , m_UpdateServer(LoopbackHttpServer::Files({{"/data/info.json", Body("{\"build\": 540}")}}))
    {
        m_Content.Configure(QStringLiteral("DownloadServer"));
        m_UpdateServer.Configure(QStringLiteral("UpdateServer"));
        // Both scenes are installed in version 1.0.1; the server offers 1.0.2.
        for (const std::string& id : {SceneA, SceneB})
        {
            ContentFixtures::WriteFile(m_App.ContentFolder() / id / "ContentInfo.plist", ContentFixtures::Info("1.0.1"));
            auto product = std::make_shared<HostedProduct>(id, std::vector<std::string>{"1.0."}, Store::Instance());
            Store::Instance()->AddProduct(product);
            m_Hosted.push_back(product);
        }
        m_App.WriteFile("Wallpapers.plist", "<plist version=\"1.0\"><array>" + Entry(1, "") + Entry(2, SceneA) +
                                                Entry(3, SceneB) + "</array></plist>");
    }

    ~SceneUpdateTest() override
    {
        delete ProductManager::Instance();
        delete ScreensaverController::Instance();
    }

    static HttpResponse Body(const std::string& body)
    {
        HttpResponse response;
        response.body = body;
        return response;
    }

    // The scenes' host class is one no build has, so none of them can start
    // on the desktop here.
    static QByteArray Entry(int code, const std::string& productId)
    {
        QByteArray entry = "<dict><key>code</key><integer>" + QByteArray::number(code) +
                           "</integer><key>name</key><string>Scene " + QByteArray::number(code) +
                           "</string><key>class</key><string>UnbuiltWallpaper</string>";
        if (!productId.empty())
            entry += "<key>productId</key><string>" + QByteArray::fromStdString(productId) + "</string>";
        return entry + "</dict>";
    }

    HttpResponse ServeContent(const HttpRequest& request)
    {
        if (request.target != "/hostedcontent/info/LumerantWin/1.6.0")
            return Body(std::string(ContentFixtures::ContentZip("1.0.2").toStdString()));
        std::string info = "{";
        for (const std::string& id : {SceneA, SceneB})
            info += (info.size() > 1 ? ", \"" : "\"") + id + "\": {\"url\": \"" + m_Content.Url("/" + id + ".zip") +
                    "\", \"version\": \"1.0.2\", \"size\": \"" +
                    std::to_string(ContentFixtures::ContentZip("1.0.2").size()) + "\"}";
        return Body(info + "}");
    }

    // Loads the catalogue and the store's information, as start-up does.
    void LoadCatalogueAndStore()
    {
        ASSERT_TRUE(ProductManager::Instance()->LoadProducts());
        Store::Instance()->RequestHostedContentInfo();
        ASSERT_TRUE(WaitUntil([]() { return Store::Instance()->IsStoreDataReceived(); }));
    }

    std::size_t Downloads()
    {
        std::size_t count = 0;
        for (const HttpRequest& request : m_Content.Server().Requests())
            count += request.target.size() > 4 && request.target.substr(request.target.size() - 4) == ".zip";
        return count;
    }

    bool Downloading(const HostedProduct& product) const { return product.m_State != HostedProduct::Idle; }

    // Lets the started downloads end in new installed versions, so that none is cut off half-way.
    bool DownloadsEnd()
    {
        return WaitUntil([this]() {
            return Downloads() == 2 && m_Hosted[0]->m_InstalledVersion == "1.0.2" && m_Hosted[1]->m_InstalledVersion == "1.0.2";
        });
    }

    ContentTestApp m_App;
    LoopbackService m_Content;
    LoopbackService m_UpdateServer;
    LMApplication m_Application;
    std::vector<std::shared_ptr<HostedProduct>> m_Hosted;
};
}

TEST_F(SceneUpdateTest, WithAutomaticUpdatesTheInstalledScenesAreUpdated)
{
    LoadCatalogueAndStore();
    QSignalSpy reports(&m_Application, &LMApplication::UpdateInfoReceived);
    m_Application.OnProductsLoaded();
    EXPECT_TRUE(Downloading(*m_Hosted[0]));
    EXPECT_TRUE(Downloading(*m_Hosted[1]));
    EXPECT_TRUE(DownloadsEnd());
    EXPECT_EQ(reports.count(), 0);
}

TEST_F(SceneUpdateTest, WithoutAutomaticUpdatesOnlyTheUpdatesAreReported)
{
    Settings::Instance()->SetDisableAutoUpdate(true);
    LoadCatalogueAndStore();
    QSignalSpy reports(&m_Application, &LMApplication::UpdateInfoReceived);
    m_Application.OnProductsLoaded();
    ASSERT_TRUE(WaitUntil([&reports]() { return reports.count() == 1; }));
    EXPECT_EQ(reports[0][0].toBool(), true) << "build 540 is newer";
    EXPECT_EQ(reports[0][1].toBool(), true);
    EXPECT_FALSE(Downloading(*m_Hosted[0]));
    EXPECT_FALSE(Downloading(*m_Hosted[1]));
    EXPECT_EQ(Downloads(), 0u);
}

TEST_F(SceneUpdateTest, AForcedUpdateRunsOnceEvenWithoutAutomaticUpdates)
{
    Settings::Instance()->SetDisableAutoUpdate(true);
    Settings::Instance()->SetForceUpdate(true);
    LoadCatalogueAndStore();
    m_Application.OnProductsLoaded();
    EXPECT_TRUE(Downloading(*m_Hosted[0]));
    EXPECT_FALSE(Settings::Instance()->GetForceUpdate());
    EXPECT_TRUE(DownloadsEnd());
}

TEST_F(SceneUpdateTest, NothingHappensBeforeBothAreThere)
{
    QSignalSpy reports(&m_Application, &LMApplication::UpdateInfoReceived);
    ASSERT_TRUE(ProductManager::Instance()->LoadProducts());
    m_Application.OnProductsLoaded();
    EXPECT_FALSE(Downloading(*m_Hosted[0]));
    EXPECT_EQ(reports.count(), 0);
}

// The scene on the desktop keeps its files until another scene took its place.
TEST_F(SceneUpdateTest, TheSceneOnTheDesktopIsUpdatedOnceItWasLeft)
{
    LoadCatalogueAndStore();
    ProductManager* manager = ProductManager::Instance();
    manager->SetPlaylist(manager->GetAllProducts());
    const PSProductPtr onDesktop = manager->GetAllProducts()->FindById(3);
    ASSERT_TRUE(onDesktop);
    // Its host cannot start here; the controller still holds it as its scene.
    ScreensaverController::Instance()->OnNextProductChanged(onDesktop);
    ASSERT_EQ(ScreensaverController::Instance()->GetCurrentProduct(), onDesktop);
    ASSERT_NE(ScreensaverController::Instance()->GetState(), ScreensaverController::Loading);
    QSignalSpy nextProducts(manager, &ProductManager::NextProductChanged);

    m_Application.OnProductsLoaded();
    EXPECT_TRUE(Downloading(*m_Hosted[0]));
    EXPECT_FALSE(Downloading(*m_Hosted[1])) << "the scene on the desktop is not replaced at once";
    EXPECT_EQ(m_Application.findChildren<QTimer*>().size(), 1);

    EXPECT_TRUE(DownloadsEnd());
    ASSERT_GE(nextProducts.count(), 1) << "the product manager moved on first";
    EXPECT_NE(nextProducts.first()[0].value<PSProductPtr>(), onDesktop);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_Application.findChildren<QTimer*>().isEmpty()) << "the timer goes once it has done its work";
}
