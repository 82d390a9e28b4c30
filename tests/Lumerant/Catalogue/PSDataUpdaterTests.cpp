// The popularity data from a download server of the test's own, over HTTPS
// with a test certificate authority, on a clock of the test's own.

#include "PSDataUpdater.h"

#include "LoopbackHttpServer.h"
#include "Lumerant/TestSupport/CatalogueTestApp.h"
#include "TestCertificates.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QSettings>
#include <QThread>

#include <climits>
#include <memory>

namespace
{
const int Day = 86400 * 1000;
const int RetryWait = 30 * 60 * 1000;

class PSDataUpdaterTest : public ::testing::Test
{
protected:
    PSDataUpdaterTest()
        : m_App("popularity")
        , m_Certificates(TestPaths::MakeTempDir("popularity-ca"))
        , m_Server([this](const HttpRequest&) { return m_Response; }, m_Certificates)
        , m_Now(QDate(2026, 5, 2), QTime(9, 30))
    {
        Settings* settings = Settings::Instance();
        settings->SetStringValue("DownloadServerHost", "127.0.0.1");
        settings->SetIntValue("DownloadServerPort", m_Server.Port());
        settings->SetStringValue("DownloadServerCaFile", QString::fromStdString(m_Certificates.CaFile()));
    }

    void Reply(int status, const QByteArray& body)
    {
        m_Response.status = status;
        m_Response.headers = {{"Content-Type", "application/json"}};
        m_Response.body = body.toStdString();
    }

    void StoreUpdateDate(const QDateTime& date) { QSettings().setValue("Product Selection/PSDataUpdateDate", date); }

    QVariant Stored(const char* key) const { return QSettings().value(QString("Product Selection/") + key); }

    // Starts the updater and, when it sends a request, waits until the reply is handled.
    void StartUpdater()
    {
        m_Updater = std::make_unique<PSDataUpdater>(nullptr, [this] { return m_Now; });
        const QDeadlineTimer deadline(20000);
        while (!m_Updater->GetTimer().isActive() && !deadline.hasExpired())
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(5);
        }
    }

    CatalogueTestApp m_App;
    TestCertificates m_Certificates;
    HttpResponse m_Response;
    LoopbackHttpServer m_Server;
    QDateTime m_Now;
    std::unique_ptr<PSDataUpdater> m_Updater;
};
}

TEST_F(PSDataUpdaterTest, FirstStartRequestsAtOnceAndStoresBothOrders)
{
    Reply(200, R"({"PSWallpapersOrder": [12, 7], "PSTagsOrder": ["winter", "clocks"], "comment": "ignored"})");
    StartUpdater();

    const std::vector<HttpRequest> requests = m_Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/hostedcontent/popularity.json");
    EXPECT_EQ(Stored("PSWallpapersOrder").toList(), (QVariantList{12, 7}));
    EXPECT_EQ(Stored("PSTagsOrder").toStringList(), (QStringList{"winter", "clocks"}));
    EXPECT_EQ(Stored("PSDataUpdateDate").toDateTime(), m_Now);
    EXPECT_EQ(m_Updater->GetTimer().interval(), Day) << "the next request a day later";
}

TEST_F(PSDataUpdaterTest, WaitsForTheRestOfTheDaySinceTheLastSuccess)
{
    const struct
    {
        const char* what;
        qint64 secondsAgo;
        int wait;
    } cases[] = {
        {"23 hours ago", 23 * 3600, 3600 * 1000},
        {"just now", 0, Day},
        {"an hour ahead (clock set back)", -3600, Day + 3600 * 1000},
        {"a year ahead", -365LL * 86400, INT_MAX},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        StoreUpdateDate(m_Now.addSecs(-test.secondsAgo));
        m_Updater = std::make_unique<PSDataUpdater>(nullptr, [this] { return m_Now; });
        EXPECT_TRUE(m_Updater->GetTimer().isActive());
        EXPECT_EQ(m_Updater->GetTimer().interval(), test.wait);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_TRUE(m_Server.Requests().empty());

    Reply(200, R"({"PSWallpapersOrder": [], "PSTagsOrder": []})");
    StoreUpdateDate(m_Now.addSecs(-25 * 3600));
    StartUpdater();
    EXPECT_EQ(m_Server.Requests().size(), 1u) << "25 hours ago: at once";
    EXPECT_EQ(Stored("PSDataUpdateDate").toDateTime(), m_Now);
}

TEST_F(PSDataUpdaterTest, UnusableRepliesStoreNothingAndRetryInHalfAnHour)
{
    const struct
    {
        const char* what;
        int status;
        QByteArray body;
    } cases[] = {
        {"an object in the order", 200, R"({"PSWallpapersOrder": [12, {"id": 7}], "PSTagsOrder": ["a"]})"},
        {"an array in the order", 200, R"({"PSWallpapersOrder": [[12]], "PSTagsOrder": ["a"]})"},
        {"no order", 200, R"({"PSTagsOrder": ["a"]})"},
        {"a text body", 200, "Most popular: Tarnwick"},
        {"a JSON array", 200, "[12, 7]"},
        {"a server error", 500, R"({"PSWallpapersOrder": [12], "PSTagsOrder": ["a"]})"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        Reply(test.status, test.body);
        StartUpdater();
        EXPECT_EQ(m_Updater->GetTimer().interval(), RetryWait);
        EXPECT_FALSE(Stored("PSWallpapersOrder").isValid());
        EXPECT_FALSE(Stored("PSTagsOrder").isValid());
        EXPECT_FALSE(Stored("PSDataUpdateDate").isValid());
    }
    EXPECT_EQ(m_Server.Requests().size(), std::size(cases));
}

TEST_F(PSDataUpdaterTest, AValidOrderWithoutTagsIsKeptButTheWholeRequestIsRepeated)
{
    Reply(200, R"({"PSWallpapersOrder": [3, 1]})");
    StartUpdater();
    EXPECT_EQ(Stored("PSWallpapersOrder").toList(), (QVariantList{3, 1}));
    EXPECT_FALSE(Stored("PSDataUpdateDate").isValid());
    EXPECT_EQ(m_Updater->GetTimer().interval(), RetryWait);
}

TEST_F(PSDataUpdaterTest, AServerOutsideTheTrustedAuthoritiesIsAFailure)
{
    const TestCertificates otherAuthority(TestPaths::MakeTempDir("popularity-other-ca"));
    Settings::Instance()->SetStringValue("DownloadServerCaFile", QString::fromStdString(otherAuthority.CaFile()));
    Reply(200, R"({"PSWallpapersOrder": [12], "PSTagsOrder": ["a"]})");
    StartUpdater();
    EXPECT_EQ(m_Updater->GetTimer().interval(), RetryWait);
    EXPECT_FALSE(Stored("PSWallpapersOrder").isValid());
}

TEST_F(PSDataUpdaterTest, WithoutAServerNothingIsRequested)
{
    Settings::Instance()->SetStringValue("DownloadServerHost", "");
    m_Updater = std::make_unique<PSDataUpdater>(nullptr, [this] { return m_Now; });
    QCoreApplication::processEvents(QEventLoop::AllEvents, 300);
    EXPECT_FALSE(m_Updater->GetTimer().isActive());
    EXPECT_TRUE(m_Server.Requests().empty());
}
