#include "AnalyticsEvents.h"
#include "AnalyticsRunRecord.h"
#include "AnalyticsSession.h"
#include "ZtAnalytics.h"
#include "ZtAnalyticsWorker.h"

#include "Lumerant/TestSupport/LoopbackService.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/MessageCapture.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSettings>
#include <QUrl>

#include <atomic>

namespace
{
using Query = std::vector<std::pair<std::string, std::string>>;

Query QueryOf(const HttpRequest& request)
{
    Query query;
    const std::string& target = request.target;
    const QString text = QString::fromStdString(target.substr(target.find('?') + 1));
    for (const QString& item : text.split('&'))
    {
        const qsizetype equals = item.indexOf('=');
        query.emplace_back(QUrl::fromPercentEncoding(item.left(equals).toLatin1()).toStdString(),
                           QUrl::fromPercentEncoding(item.mid(equals + 1).toLatin1()).toStdString());
    }
    return query;
}

std::vector<std::string> Keys(const Query& query)
{
    std::vector<std::string> keys;
    for (const auto& item : query)
        keys.push_back(item.first);
    return keys;
}

std::string Value(const Query& query, const std::string& key)
{
    for (const auto& item : query)
    {
        if (item.first == key)
            return item.second;
    }
    return "<absent>";
}

bool Has(const Query& query, const std::string& key)
{
    return Value(query, key) != "<absent>";
}

// A test application with the analytics service on a loopback server whose
// answer status the test sets; the analytics client goes with it.
class AnalyticsTest : public ::testing::Test
{
protected:
    AnalyticsTest()
        : m_App("analytics")
        , m_Service([this](const HttpRequest&) {
            HttpResponse response;
            response.status = status;
            return response;
        })
    {
        QCoreApplication::setApplicationVersion("1.6.0");
        m_Service.Configure(QStringLiteral("Analytics"));
    }

    ~AnalyticsTest() override
    {
        AnalyticsSession::End();
        ZtAnalytics::ReleaseInstance();
    }

    static ZtAnalyticsWorker* Worker() { return ZtAnalytics::Instance()->GetWorker(); }

    // Posts what is queued, as the timer would, and waits until every message went.
    std::vector<HttpRequest> PostAll(size_t expected)
    {
        Worker()->PostMessage();
        EXPECT_TRUE(WaitUntil([this, expected] {
            return m_Service.Server().Requests().size() >= expected && Worker()->GetQueue().isEmpty();
        }));
        return m_Service.Server().Requests();
    }

    std::atomic<int> status{204};
    LumerantTestApp m_App;
    LoopbackService m_Service;
};
}

TEST_F(AnalyticsTest, FirstPostsOfARunCarryTheSessionFlagsInOrder)
{
    Worker()->SetMeasurementId("G-TEST000001");
    SendAnalyticsEvent("WallpaperPaused", "");
    SendAnalyticsEvent("SettingsClicked", "ok");

    const std::vector<HttpRequest> requests = PostAll(2);

    ASSERT_EQ(2u, requests.size());
    const Query first = QueryOf(requests[0]);
    const Query second = QueryOf(requests[1]);
    const std::vector<std::string> head = {"v", "_fv", "_ss", "sct", "seg", "tid", "cid", "ul",
                                           "sr", "_p", "_s", "en", "_et", "sid"};
    const std::vector<std::string> keys = Keys(first);
    ASSERT_GE(keys.size(), head.size());
    EXPECT_EQ(head, std::vector<std::string>(keys.begin(), keys.begin() + head.size()));
    EXPECT_EQ("up.app_version", keys[head.size()]);
    EXPECT_EQ("1", Value(first, "sct"));
    EXPECT_EQ("1", Value(first, "_s"));
    EXPECT_EQ("G-TEST000001", Value(first, "tid"));
    EXPECT_EQ("WallpaperPaused", Value(first, "en"));
    EXPECT_FALSE(Has(first, "ep.label"));
    EXPECT_EQ("1.6.0.539", Value(first, "up.app_version"));
    EXPECT_EQ("standalone", Value(first, "up.appstore"));
    EXPECT_EQ(Worker()->GetClientId().toStdString(), Value(first, "cid"));
    EXPECT_EQ(Worker()->GetSessionId().toStdString(), Value(first, "sid"));

    EXPECT_FALSE(Has(second, "_fv"));
    EXPECT_FALSE(Has(second, "_ss"));
    EXPECT_EQ("2", Value(second, "_s"));
    EXPECT_EQ("ok", Value(second, "ep.label"));

    EXPECT_EQ("POST", requests[0].method);
    EXPECT_EQ(0u, requests[0].target.find("/g/collect?"));
    EXPECT_EQ("Lumerant/1.6.0", requests[0].Header("user-agent"));
    EXPECT_EQ("cross-site", requests[0].Header("sec-fetch-site"));
    EXPECT_EQ("plain/text; charset=utf-8", requests[0].Header("content-type"));
    EXPECT_EQ("keep-alive", requests[0].Header("connection"));
    EXPECT_EQ("close", requests[1].Header("connection"));
    EXPECT_TRUE(Worker()->GetTimer().isActive());
}

TEST_F(AnalyticsTest, TheNextRunKeepsTheClientAndCountsTheSession)
{
    const QString client = Worker()->GetClientId();
    ZtAnalytics::ReleaseInstance();
    SendAnalyticsEvent("WallpaperResumed", "");

    const Query query = QueryOf(PostAll(1).at(0));

    EXPECT_EQ(client, Worker()->GetClientId());
    EXPECT_EQ("2", Value(query, "sct"));
    EXPECT_FALSE(Has(query, "_fv"));
    EXPECT_TRUE(Has(query, "_ss"));
    EXPECT_EQ(2, QSettings().value("Data/session_count").toInt());
}

// The program begins the run's record before its application object exists:
// the record is in the settings before any worker is made, and the worker
// made later takes it rather than counting the run once more.
TEST_F(AnalyticsTest, TheRecordBegunAtTheStartCountsTheRunOnce)
{
    AnalyticsRunRecord::Begin(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    ASSERT_TRUE(WaitUntil([] { return QSettings().value("Data/session_count").toInt() == 1; }));
    const QString stored = QSettings().value("Data/client_id").toString();
    ASSERT_FALSE(stored.isEmpty());

    SendAnalyticsEvent("WallpaperResumed", "");
    const Query query = QueryOf(PostAll(1).at(0));

    EXPECT_EQ(stored, Worker()->GetClientId());
    EXPECT_EQ("1", Value(query, "sct"));
    EXPECT_TRUE(Has(query, "_fv"));
    EXPECT_EQ(1, QSettings().value("Data/session_count").toInt());
}

TEST_F(AnalyticsTest, PageViewsSetTheCurrentPage)
{
    ZtAnalytics::Instance()->SendEvent("supportSession", "");
    ZtAnalytics::Instance()->SendScreenView("tarnwick/Wallpaper");
    SendAnalyticsEvent("WallpaperPaused", "");

    const std::vector<HttpRequest> requests = PostAll(4);

    ASSERT_EQ(4u, requests.size());
    const Query support = QueryOf(requests[0]);
    EXPECT_EQ("page_view", Value(support, "en"));
    EXPECT_FALSE(Has(support, "dl"));
    EXPECT_FALSE(Has(support, "sid"));
    const Query view = QueryOf(requests[1]);
    EXPECT_EQ("page_view", Value(view, "en"));
    EXPECT_EQ("tarnwick/Wallpaper", Value(view, "dl"));
    EXPECT_EQ("tarnwick/Wallpaper", Value(view, "dt"));
    EXPECT_FALSE(Has(view, "ep.page_location"));
    const Query screen = QueryOf(requests[2]);
    EXPECT_EQ("ScreenView", Value(screen, "en"));
    EXPECT_EQ("tarnwick/Wallpaper", Value(screen, "ep.page_location"));
    EXPECT_EQ("tarnwick/Wallpaper", Value(screen, "ep.page_title"));
    EXPECT_EQ("tarnwick/Wallpaper", Value(QueryOf(requests[3]), "dl"));
}

TEST_F(AnalyticsTest, ParametersAndPropertiesBecomeTypedItems)
{
    ZtAnalytics::Instance()->QueueEvent("Typed", {{"flag", true}, {"count", 7}, {"debug_mode", false}});
    ZtAnalytics::Instance()->SendAppStartEvent(0);

    const std::vector<HttpRequest> requests = PostAll(2);

    const Query typed = QueryOf(requests.at(0));
    EXPECT_EQ("0", Value(typed, "epn.flag"));
    EXPECT_EQ("7", Value(typed, "epn.count"));
    EXPECT_EQ("1", Value(typed, "_dbg"));
    const Query start = QueryOf(requests.at(1));
    EXPECT_EQ("ApplicationStarted", Value(start, "en"));
    EXPECT_EQ(Value(start, "up.app_version"), Value(start, "ep.app_version"));
    EXPECT_EQ(Value(start, "upn.screen_count"), Value(start, "epn.screen_count"));
}

TEST_F(AnalyticsTest, AFailedPostKeepsTheMessageWithoutLoggingIdentifiers)
{
    status = 404;
    Worker()->SetMeasurementId("G-TEST000001");
    SendAnalyticsEvent("WallpaperPaused", "");
    MessageCapture log;

    Worker()->PostMessage();
    ASSERT_TRUE(WaitUntil([] { return !MessageCapture::Messages().isEmpty(); }));

    EXPECT_EQ(QStringList{"[Analytics] \"Error posting message: ContentNotFoundError (HTTP status 404)\""},
              MessageCapture::Messages());
    EXPECT_EQ(1, Worker()->GetQueue().size());
    EXPECT_TRUE(Worker()->GetTimer().isActive());
    status = 204;
    const std::vector<HttpRequest> requests = PostAll(2);
    EXPECT_EQ(2u, requests.size());
    EXPECT_EQ(Value(QueryOf(requests[0]), "cid"), Value(QueryOf(requests[1]), "cid"));
    EXPECT_EQ("WallpaperPaused", Value(QueryOf(requests[1]), "en"));
}

TEST_F(AnalyticsTest, MessagesOlderThanFourHoursAreDroppedUnsent)
{
    ZtAnalytics::Instance()->QueueEvent("Old", {});
    ZtAnalytics::Instance()->QueueEvent("Fresh", {});
    ZtAnalyticsWorker::Message old = Worker()->GetQueue().first();
    old.created = QDateTime::currentDateTime().addMSecs(-14400001);
    QStringList list = Worker()->QueueToStringList();
    list[1] = old.created.toString("yyyy,MM,dd-hh:mm::ss:zzz");
    ZtAnalytics::ReleaseInstance();
    Worker()->QueueFromStringList(list);

    const std::vector<HttpRequest> requests = PostAll(1);

    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("Fresh", Value(QueryOf(requests[0]), "en"));
}

TEST_F(AnalyticsTest, TheStreamFormKeepsTheQueue)
{
    ZtAnalytics::Instance()->QueueEvent("One", {{"a", 1}});
    const QStringList list = Worker()->QueueToStringList();
    ASSERT_EQ(2, list.size());
    MessageCapture log;
    Worker()->QueueFromStringList(list + QStringList{"{not json", list[1], "odd one out"});

    ASSERT_EQ(3, Worker()->GetQueue().size());
    EXPECT_EQ(Worker()->GetQueue()[0].json, Worker()->GetQueue()[1].json);
    EXPECT_EQ(Worker()->GetQueue()[0].created.toString(), Worker()->GetQueue()[1].created.toString());
    EXPECT_TRUE(Worker()->GetQueue()[2].json.isEmpty());
    EXPECT_EQ(QStringList{"===> please check the string \"{not json\""}, MessageCapture::Messages());
}

TEST_F(AnalyticsTest, SetUpSwitchesPostingByChannelSettingAndService)
{
    struct Case
    {
        const char* channel;
        QVariant enable;
        bool host;
        bool posting;
    };
    const Case cases[] = {
        {"dev", {}, true, false},  {"beta", {}, true, true},  {"stable", {}, true, true},
        {"dev", true, true, true}, {"beta", false, true, false}, {"beta", {}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.channel) + " " + c.enable.toString().toStdString() + (c.host ? "" : " no host"));
        QSettings settings;
        settings.setValue("ReleaseChannel", c.channel);
        if (c.enable.isValid())
            settings.setValue("EnableAnalytics", c.enable);
        else
            settings.remove("EnableAnalytics");
        if (!c.host)
            settings.remove("AnalyticsHost");

        SetUpAnalytics();

        EXPECT_EQ(c.posting, Worker()->IsEnabled());
        EXPECT_EQ(c.posting, Worker()->GetTimer().isActive());
        EXPECT_EQ(5000, Worker()->GetTimer().interval());
        // Without a service the start event is not even queued.
        ASSERT_EQ(c.host ? 1 : 0, Worker()->GetQueue().size());
        if (c.host)
        {
            EXPECT_EQ("ApplicationStarted",
                      Worker()->GetQueue()[0].json["events"].toArray()[0].toObject()["name"].toString());
        }
        ZtAnalytics::ReleaseInstance();
        m_Service.Configure(QStringLiteral("Analytics"));
    }
}

TEST_F(AnalyticsTest, WithoutAServiceNothingIsQueued)
{
    ZtAnalytics::Instance()->QueueEvent("Kept", {});
    const QStringList kept = Worker()->QueueToStringList();
    ZtAnalytics::ReleaseInstance();
    QSettings().remove("AnalyticsHost");

    // Every way in: events, screen views, the session's events and a stream form.
    for (int i = 0; i < 100; ++i)
    {
        SendAnalyticsEvent("WallpaperPaused", "");
        ZtAnalytics::Instance()->SendScreenView("Scene/Wallpaper");
        SendSupportSessionEvent();
    }
    ZtAnalytics::Instance()->SendAppStartEvent(0);
    Worker()->QueueFromStringList(kept);
    AnalyticsSession::Instance();
    AnalyticsSession::End();
    EXPECT_TRUE(Worker()->GetQueue().isEmpty());

    // A service that comes back gets what is sent from then on.
    m_Service.Configure(QStringLiteral("Analytics"));
    SendAnalyticsEvent("WallpaperResumed", "");
    ASSERT_EQ(1, Worker()->GetQueue().size());
    const std::vector<HttpRequest> requests = PostAll(1);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("WallpaperResumed", Value(QueryOf(requests[0]), "en"));
}

TEST_F(AnalyticsTest, TheCloseEventIsPostedOnlyWhenPostingIsOn)
{
    AnalyticsSession::Instance();
    AnalyticsSession::End();
    EXPECT_TRUE(m_Service.Server().Requests().empty());
    EXPECT_EQ(1, Worker()->GetQueue().size());

    ZtAnalytics::ReleaseInstance();
    Worker()->SetEnabled(true);
    Worker()->SetEnabled(true);
    AnalyticsSession::Instance();
    AnalyticsSession::End();

    ASSERT_EQ(1u, m_Service.Server().Requests().size());
    EXPECT_EQ("ApplicationEnd", Value(QueryOf(m_Service.Server().Requests()[0]), "en"));
    EXPECT_FALSE(AnalyticsSession::Exists());
}

TEST_F(AnalyticsTest, TheSessionQueuesASupportEventEveryHalfHour)
{
    AnalyticsSession* session = AnalyticsSession::Instance();
    EXPECT_EQ(session, AnalyticsSession::Instance());
    ASSERT_TRUE(session->GetTimer()->isActive());
    EXPECT_EQ(1800000, session->GetTimer()->interval());
    EXPECT_FALSE(session->GetTimer()->isSingleShot());

    // The half hour, shortened.
    const_cast<QTimer*>(session->GetTimer())->setInterval(5);
    ASSERT_TRUE(WaitUntil([] { return Worker()->GetQueue().size() >= 2; }));

    const QJsonObject event = Worker()->GetQueue()[0].json["events"].toArray()[0].toObject();
    EXPECT_EQ("page_view", event["name"].toString());
    EXPECT_FALSE(event["params"].toObject().contains("page_location"));
    EXPECT_FALSE(Worker()->IsEnabled());
}
