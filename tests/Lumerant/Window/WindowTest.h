#pragma once

#include "HostedProduct.h"
#include "Lumerant.h"
#include "PlaylistController.h"
#include "ProductManager.h"
#include "ScreensaverController.h"
#include "Settings.h"
#include "StartupWiring.h"
#include "Store.h"
#include "WallpaperListModel.h"
#include "ZtAnalytics.h"
#include "ZtAnalyticsWorker.h"
#include "ui_Lumerant.h"

#include "Lumerant/Catalogue/CatalogueFixtures.h"
#include "Lumerant/Catalogue/ContentFixtures.h"
#include "Lumerant/TestSupport/ApplicationObjects.h"
#include "Lumerant/TestSupport/CatalogueTestApp.h"
#include "Lumerant/TestSupport/LoopbackService.h"
#include "Lumerant/TestSupport/MessageCapture.h"
#include "Lumerant/TestSupport/SceneTestSetup.h"
#include "Lumerant/TestSupport/TestSceneWallpaper.h"

#include <CDisplayWindowList.h>
#include <HostTestTools.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The scenes of the test catalogue: ids 1, 2, 3, 6 and 5 in catalogue order (the
// catalogue takes id 4 for another one), all run
// by the test scene host. "Echo" has downloadable content, installed unless a
// test removes it.
namespace WindowScenes
{
const std::string EchoContent = "LumerantWin.echo";
}

// The main window over the real controller, product manager, content store
// and tag controller: a catalogue of five test scenes in a fresh working
// folder, temporary user folders, the analytics service on a loopback server
// and Qt on the test's X display with one pinned font. Build() makes and wires
// the window; Start() plays the start-up scene.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_App = std::make_unique<CatalogueTestApp>(
            ::testing::UnitTest::GetInstance()->current_test_info()->name(), "xcb");
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        QApplication::setFont(font);
        EnterTestWorkingFolder();
        ASSERT_TRUE(PrepareSceneWorkingFolder(0xFF20E0F0));

        m_Analytics = std::make_unique<LoopbackService>([](const HttpRequest&) {
            HttpResponse response;
            response.status = 204;
            return response;
        });
        m_Analytics->Configure(QStringLiteral("Analytics"));
        UseQuickSceneSettings();
        Settings* settings = Settings::Instance();
        // All scenes play (a first start would play the built-in playlist).
        settings->SetPlaylistID(PlaylistController::AllScenesPlaylistId);

        Store::SetAppInfo("LumerantWin", "1.6.0");
        ContentFixtures::WriteFile(ContentPath() / "ContentInfo.plist", ContentFixtures::Info("1.0.1"));
        m_Echo = std::make_shared<HostedProduct>(WindowScenes::EchoContent, std::vector<std::string>{},
                                                 Store::Instance());
        Store::Instance()->AddProduct(m_Echo);
        WriteCatalogue();
    }

    void TearDown() override
    {
        m_Window.reset();
        ReleaseApplicationObjects();
        delete PlaylistController::Instance();
        CDisplayWindowList::Instance()->SetScreensaverMode(false);
        m_Echo.reset();
        m_Analytics.reset();
        m_App.reset();
    }

    static void WriteFile(const QString& name, const QByteArray& contents)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    static QByteArray Scene(int id, const QString& name, const QStringList& tags, const QByteArray& extra = {})
    {
        QByteArray entry = CatalogueFixtures::Entry(id, name, tags, extra);
        return entry.replace(name.toUtf8() + "Wallpaper", TestSceneWallpaper::kClassName);
    }

    // Places and times: two scenes of each, forest and sea never together;
    // the moods only for the layout.
    static void WriteCatalogue()
    {
        WriteFile(QStringLiteral("Wallpapers.plist"),
                  CatalogueFixtures::Catalogue(
                      {Scene(1, "Alpha", {"forest", "day", "calm"}), Scene(2, "Bravo", {"sea", "night", "stormy"}),
                       Scene(3, "Charlie", {"forest", "night", "misty"}), Scene(6, "Delta", {"sea", "day"}),
                       Scene(5, "Echo", {"desert"},
                             "<key>productId</key><string>" + QByteArray::fromStdString(WindowScenes::EchoContent)
                                 + "</string>")}));
        WriteFile(QStringLiteral("Tags.plist"),
                  CatalogueFixtures::Definitions({{"forest", {"group=Places", "title=Forest"}},
                                                  {"sea", {"group=Places", "title=Sea"}},
                                                  {"desert", {"group=Places", "title=Desert"}},
                                                  {"day", {"group=Times", "title=Day"}},
                                                  {"night", {"group=Times", "title=Night"}},
                                                  {"calm", {"group=Moods", "title=Calm and quiet"}},
                                                  {"stormy", {"group=Moods", "title=Stormy weather"}},
                                                  {"misty", {"group=Moods", "title=Misty morning"}}}));
        WriteFile(QStringLiteral("TagGroups.plist"),
                  CatalogueFixtures::Definitions({{"Places", {"title_en=Places"}},
                                                  {"Times", {"title=Time of day"}},
                                                  {"Moods", {"title_en=Moods"}}}));
    }

    static std::filesystem::path ContentPath()
    {
        return std::filesystem::path(qEnvironmentVariable("XDG_DATA_HOME").toStdString()) / "Orvella/Lumerant"
            / WindowScenes::EchoContent;
    }

    // Loads the catalogue as start-up does and makes the window.
    void Build()
    {
        ASSERT_TRUE(InitProductManager());
        m_Window = std::make_unique<Lumerant>();
        ASSERT_TRUE(m_Window->Init());
    }

    void ShowWindow()
    {
        m_Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Window.get()));
    }

    // Shows the window and gives it the keyboard.
    void ActivateWindow()
    {
        ShowWindow();
        m_Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_Window.get()));
    }

    // Plays the start-up scene and waits until it shows.
    void Start()
    {
        StartStartupProduct();
        WaitForState(ScreensaverController::Playing);
    }

    static void WaitForState(ScreensaverController::State state)
    {
        ASSERT_TRUE(WaitUntil([state] { return Controller()->GetState() == state; }, 30000))
            << "state " << Controller()->GetState();
    }

    // Lets a switch to another scene end.
    static void WaitForScene(const PSProductPtr& product)
    {
        ASSERT_TRUE(WaitUntil(
            [product] {
                return Controller()->GetCurrentProduct() == product
                    && Controller()->GetState() == ScreensaverController::Playing;
            },
            30000));
    }

    static ScreensaverController* Controller() { return ScreensaverController::Instance(); }
    static ProductManager* Manager() { return ProductManager::Instance(); }
    static PSProductPtr Product(int id) { return Manager()->GetAllProducts()->FindById(id); }
    Ui::LumerantClass& Form() { return *m_Window->ui; }

    // The scene names the scene list shows, in order.
    QStringList ListedNames()
    {
        QStringList names;
        const auto* model = qobject_cast<WallpaperListModel*>(Form().wallpapersListView->model());
        for (int row = 0; model && model->m_products && row < model->rowCount(); ++row)
            names << model->m_products->At(static_cast<size_t>(row))->GetName();
        return names;
    }

    // Posts the queued analytics events and answers them as "name:label", in order.
    QStringList PostedEvents()
    {
        ZtAnalyticsWorker* worker = ZtAnalytics::Instance()->GetWorker();
        const size_t before = m_Analytics->Server().Requests().size();
        const qsizetype queued = worker->GetQueue().size();
        worker->PostMessage();
        EXPECT_TRUE(WaitUntil([&] {
            return m_Analytics->Server().Requests().size() >= before + static_cast<size_t>(queued)
                && worker->GetQueue().isEmpty();
        }));
        QStringList events;
        const std::vector<HttpRequest> requests = m_Analytics->Server().Requests();
        for (size_t i = before; i < requests.size(); ++i)
        {
            QString name;
            QString label;
            const std::string& target = requests[i].target;
            for (const QString& item : QString::fromStdString(target.substr(target.find('?') + 1)).split('&'))
            {
                const QString key = QUrl::fromPercentEncoding(item.section('=', 0, 0).toLatin1());
                const QString value = QUrl::fromPercentEncoding(item.section('=', 1).toLatin1());
                if (key == QLatin1String("en"))
                    name = value;
                else if (key == QLatin1String("ep.label"))
                    label = value;
            }
            if (name != QLatin1String("page_view") && name != QLatin1String("ScreenView"))
                events << name + ':' + label;
        }
        return events;
    }

    std::unique_ptr<CatalogueTestApp> m_App;
    std::unique_ptr<LoopbackService> m_Analytics;
    std::shared_ptr<HostedProduct> m_Echo;
    std::unique_ptr<Lumerant> m_Window;
};

// While it lives, answers every message box that opens on the window with the
// button at position answer (1 to 3; 0 presses the shade) and records the
// boxes' messages.
class DialogAnswer
{
public:
    DialogAnswer(QWidget& window, int answer)
    {
        QObject::connect(&m_Poll, &QTimer::timeout, [this, &window, answer] {
            QWidget* panel = window.findChild<QWidget*>(QStringLiteral("OverlayDialog"));
            if (!panel || !panel->isVisible() || panel->property("answered").toBool())
                return;
            panel->setProperty("answered", true);
            m_Messages << panel->findChild<QLabel*>(QStringLiteral("message"))->text() + " / "
                    + panel->findChild<QLabel*>(QStringLiteral("details"))->text();
            if (answer > 0)
                panel->findChild<QPushButton*>(QStringLiteral("button%1").arg(answer))->click();
            else
                QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
        });
        m_Poll.start(20);
    }

    const QStringList& Messages() const { return m_Messages; }

private:
    QTimer m_Poll;
    QStringList m_Messages;
};
