// The product manager's playlists, its choice of the start-up product and its
// cycling, on a clock of the test's own.

#include "ProductManager.h"

#include "CatalogueFixtures.h"
#include "Lumerant/TestSupport/CatalogueTestApp.h"
#include "Lumerant/TestSupport/MessageCapture.h"
#include "PSPLSortByNameProcessor.h"
#include "PSTagController.h"
#include "PlaylistController.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <set>

namespace
{
using CatalogueFixtures::Catalogue;
using CatalogueFixtures::Entry;

class ProductManagerCyclingTest : public ::testing::Test
{
protected:
    ProductManagerCyclingTest()
        : m_App("product-cycling")
        , m_Now(QDate(2026, 3, 14), QTime(12, 0))
    {
        // Scenes 1, 2, 3 and 5 in catalogue order: A, B, C, D (id 4 stands for
        // another scene).
        m_App.WriteFile("Wallpapers.plist", Catalogue({Entry(1, "A", {"winter"}), Entry(2, "B", {"summer"}),
                                                       Entry(3, "C", {"winter"}), Entry(5, "D", {"summer"})}));
        m_Manager = ProductManager::Instance();
        m_Manager->SetClock([this] { return m_Now; });
        m_Manager->SetSettledCheck([this] { return m_Settled; });
        QObject::connect(m_Manager, &ProductManager::NextProductChanged,
                         [this](const PSProductPtr& product) { m_Switches.push_back(product->GetName()); });
        EXPECT_TRUE(m_Manager->LoadProducts());
    }

    ~ProductManagerCyclingTest() override
    {
        delete ProductManager::Instance();
        delete PlaylistController::Instance();
    }

    // A stored playlist with the id and products, made current.
    void UsePlaylist(int id, const std::vector<int>& productIds)
    {
        PlaylistController::PlaylistInfo playlist;
        playlist.id = id;
        playlist.name = QString("List %1").arg(id);
        playlist.productIds = productIds;
        PlaylistController::Instance()->GetPlaylists().push_back(playlist);
        Settings::Instance()->SetPlaylistID(id);
        m_Manager->LoadCurrentPlaylist();
    }

    // Only the scenes with these ids can play.
    static void Available(std::set<int> ids)
    {
        PSProductList::SetAvailabilityTest([ids](PSProductPtr product) { return ids.count(product->GetId()) > 0; });
    }

    PSProductPtr Product(int id) const { return m_Manager->GetAllProducts()->FindById(id); }

    QDateTime StoredChangeDate() const
    {
        return QSettings().value("Product Selection/ProductChangeDate").toDateTime();
    }

    // Cycling on with the period, the product already chosen and the period
    // started the given seconds ago.
    void CyclingFor(int periodNumber, int secondsAgo)
    {
        Settings* settings = Settings::Instance();
        settings->SetCycleWallpapers(true);
        settings->SetCyclingPeriodNumber(periodNumber);
        settings->SetWallpaperNumber(1);
        m_Manager->SetNextProduct(Product(1));
        m_Manager->WriteProductChangeDate(m_Now.addSecs(-secondsAgo));
        m_Switches.clear();
    }

    CatalogueTestApp m_App;
    MessageCapture m_Messages;
    QDateTime m_Now;
    bool m_Settled = true;
    ProductManager* m_Manager = nullptr;
    std::vector<QString> m_Switches;
};
}

TEST_F(ProductManagerCyclingTest, PeriodSwitchesOnceItHasPassedAndRestartsTheCount)
{
    UsePlaylist(100, {1, 2, 3});
    CyclingFor(1, 299);
    m_Manager->CheckCycle();
    EXPECT_TRUE(m_Switches.empty()) << "299 s of 300";

    m_Now = m_Now.addSecs(1);
    m_Manager->CheckCycle();
    EXPECT_EQ(m_Switches, std::vector<QString>{"B"});
    EXPECT_EQ(StoredChangeDate(), m_Now);
    m_Manager->CheckCycle();
    EXPECT_EQ(m_Switches.size(), 1u) << "the period counts from the switch";

    // Within the grace after a resume the switch waits.
    m_Now = m_Now.addSecs(300);
    m_Settled = false;
    m_Manager->CheckCycle();
    EXPECT_EQ(m_Switches.size(), 1u);
    m_Settled = true;
    m_Manager->CheckCycle();
    EXPECT_EQ(m_Switches.size(), 2u);
}

TEST_F(ProductManagerCyclingTest, PausedPlaybackDoesNotCountTowardsThePeriod)
{
    UsePlaylist(100, {1, 2});
    for (int state : {2, 3})
    {
        CyclingFor(1, 600);
        m_Manager->OnPlaybackStateChanged(state);
        m_Manager->CheckCycle();
        m_Manager->CheckCycle();
        EXPECT_TRUE(m_Switches.empty()) << "state " << state;
        EXPECT_EQ(StoredChangeDate(), m_Now.addSecs(-598)) << "one second per check, state " << state;
    }
    m_Manager->OnPlaybackStateChanged(4);
    m_Manager->CheckCycle();
    EXPECT_EQ(m_Switches, std::vector<QString>{"B"});
}

TEST_F(ProductManagerCyclingTest, OnLaunchAndUnknownPeriodsSwitchOncePerRun)
{
    UsePlaylist(100, {1, 2, 3});
    for (int period : {0, 12})
    {
        SCOPED_TRACE(period);
        delete ProductManager::Instance();
        m_Manager = ProductManager::Instance();
        m_Manager->SetClock([this] { return m_Now; });
        m_Manager->SetSettledCheck([] { return true; });
        ASSERT_TRUE(m_Manager->LoadProducts());
        m_Manager->LoadCurrentPlaylist();
        int switches = 0;
        QObject::connect(m_Manager, &ProductManager::NextProductChanged, [&switches] { ++switches; });
        Settings::Instance()->SetCycleWallpapers(true);
        Settings::Instance()->SetCyclingPeriodNumber(period);
        m_Manager->WriteProductChangeDate(m_Now.addDays(-400));

        m_Manager->RestartCycleTimer();
        EXPECT_EQ(switches, 1) << "the first check switches at once";
        EXPECT_TRUE(m_Manager->IsCycleTimerRunning());
        m_Now = m_Now.addDays(365);
        for (int check = 0; check < 3; ++check)
            m_Manager->CheckCycle();
        EXPECT_EQ(switches, 1);
    }
    Settings::Instance()->SetCycleWallpapers(false);
    m_Manager->RestartCycleTimer();
    EXPECT_FALSE(m_Manager->IsCycleTimerRunning());
}

TEST_F(ProductManagerCyclingTest, NextProductSkipsUnavailableScenesAndShuffleNeverRepeatsTheCurrentOne)
{
    UsePlaylist(100, {1, 2, 3, 5});
    Available({1, 2, 5});
    Settings::Instance()->SetWallpaperNumber(2);
    EXPECT_EQ(m_Manager->ChooseNextProduct(Product(2), false, true), Product(5)) << "C is not installed";
    EXPECT_EQ(m_Manager->ChooseNextProduct(Product(5), false, true), Product(1)) << "wraps around";

    delete PlaylistController::Instance();
    UsePlaylist(101, {1, 2});
    Settings::Instance()->SetShuffleWallpapers(true);
    CyclingFor(1, 300);
    for (int round = 0; round < 6; ++round)
    {
        m_Manager->CycleProducts();
        EXPECT_EQ(m_Manager->GetNextProduct(), Product(2)) << "round " << round;
    }
}

TEST_F(ProductManagerCyclingTest, APlaylistOfOnlyTheCurrentSceneDoesNotSwitch)
{
    UsePlaylist(100, {1});
    CyclingFor(1, 300);
    m_Manager->CycleProducts();
    EXPECT_TRUE(m_Switches.empty());
    EXPECT_EQ(MessageCapture::Containing({"CycleProducts: shuffle = false", "current =  \"A\"", "next = \"A\""}).size(),
              1)
        << MessageCapture::Messages().join('\n').toStdString();
}

TEST_F(ProductManagerCyclingTest, StartupWithCyclingOffAndNoLastSceneTurnsCyclingOn)
{
    UsePlaylist(100, {3, 2});
    Settings::Instance()->SetCycleWallpapers(false);
    Settings::Instance()->SetCyclingPeriodNumber(1);
    Settings::Instance()->SetWallpaperNumber(77);

    m_Manager->SelectStartupProduct();

    EXPECT_TRUE(Settings::Instance()->GetCycleWallpapers());
    EXPECT_TRUE(m_Manager->IsCycleTimerRunning());
    EXPECT_EQ(m_Switches, std::vector<QString>{"C"}) << "the first check takes the playlist's first scene";
    EXPECT_EQ(MessageCapture::Containing({"SetNextProduct:  \"C\""}).size(), 1);
}

TEST_F(ProductManagerCyclingTest, StartupWithCyclingOffKeepsTheLastSceneOnlyWhenThePlaylistHoldsIt)
{
    const struct
    {
        const char* what;
        int last;
        std::set<int> available;
        const char* expected;
    } cases[] = {
        {"last scene in the playlist", 2, {1, 2, 3, 5}, "B"},
        {"last scene not in the playlist", 5, {1, 2, 3, 5}, "C"},
        {"playlist's first scene not installed", 5, {2, 5}, "B"},
        {"nothing of the playlist installed", 5, {5}, "D"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        delete PlaylistController::Instance();
        Available(test.available);
        UsePlaylist(100, {3, 2});
        Settings::Instance()->SetCycleWallpapers(false);
        Settings::Instance()->SetWallpaperNumber(test.last);
        m_Switches.clear();

        m_Manager->SelectStartupProduct();

        EXPECT_EQ(m_Switches, std::vector<QString>{test.expected});
        EXPECT_FALSE(m_Manager->IsCycleTimerRunning());
    }
}

TEST_F(ProductManagerCyclingTest, FirstLoadFallsBackToAPlayableListOrANewPlaylistOfBuiltInScenes)
{
    PlaylistController* playlists = PlaylistController::Instance();
    playlists->AddPlaylist("First", {3});
    playlists->AddPlaylist("Second", {5, 2});
    Available({2});
    Settings::Instance()->SetPlaylistID(100);
    m_Manager->LoadCurrentPlaylist();
    EXPECT_EQ(Settings::Instance()->GetPlaylistID(), 101) << "the first stored playlist with a playable scene";
    EXPECT_EQ(m_Manager->GetPlaylist()->GetIds(), (std::vector<int>{5, 2}));

    // Nothing playable anywhere: a new playlist of the two built-in scenes.
    delete ProductManager::Instance();
    m_Manager = ProductManager::Instance();
    ASSERT_TRUE(m_Manager->LoadProducts());
    playlists->AddPlaylist("New Playlist", {});
    Available({});
    PSProductList::SetBuiltInTest([](PSProductPtr product) { return product->GetId() == 1 || product->GetId() == 3; });
    Settings::Instance()->SetPlaylistID(100);
    m_Manager->LoadCurrentPlaylist();

    const int id = Settings::Instance()->GetPlaylistID();
    EXPECT_EQ(id, 103);
    ASSERT_NE(playlists->FindPlaylist(id), nullptr);
    EXPECT_EQ(playlists->FindPlaylist(id)->name, "New Playlist 2");
    EXPECT_EQ(playlists->FindPlaylist(id)->productIds, (std::vector<int>{1, 3}));
    EXPECT_EQ(m_Manager->GetPlaylist()->GetIds(), (std::vector<int>{1, 3}));
    delete playlists;
    PlaylistController::Instance()->LoadPlaylists();
    EXPECT_NE(PlaylistController::Instance()->FindPlaylist(id), nullptr) << "saved at once";

    // Later loads keep an empty playlist.
    Settings::Instance()->SetPlaylistID(100);
    m_Manager->LoadCurrentPlaylist();
    EXPECT_EQ(Settings::Instance()->GetPlaylistID(), 100);
}

TEST_F(ProductManagerCyclingTest, AllScenesPlaylistFollowsTheFilteredSortedList)
{
    Settings::Instance()->SetPlaylistID(1);
    m_Manager->LoadCurrentPlaylist();
    const std::shared_ptr<PSTagController> tags = PSTagController::Instance();
    tags->SelectTag(tags->GetOrCreateTag("summer"));
    m_Manager->SetFilterProcessor(tags);
    m_Manager->SetSortProcessor(std::make_shared<PSPLSortByNameProcessor>());
    m_Manager->UpdateProductList();
    EXPECT_EQ(m_Manager->GetPlaylist(), m_Manager->GetProductList());

    CyclingFor(1, 300);
    Settings::Instance()->SetWallpaperNumber(5);
    m_Manager->CycleProducts();
    EXPECT_EQ(m_Switches, std::vector<QString>{"B"}) << "after D comes B in the filtered list";
}

TEST_F(ProductManagerCyclingTest, MovingAwayFromASceneBeforeItsContentChanges)
{
    UsePlaylist(100, {1, 2});
    m_Manager->UpdateNextProduct(Product(1));
    EXPECT_EQ(m_Switches, std::vector<QString>{"B"});
    m_Manager->OnNewProductSet(Product(2));
    EXPECT_EQ(m_Manager->GetCurrentProduct(), Product(2)) << "the set product wins over WallpaperNumber";
    m_Switches.clear();
    Available({2});
    m_Manager->UpdateNextProduct(Product(2));
    EXPECT_TRUE(m_Switches.empty()) << "no other scene to go to";
}
