// The weather feed fetched over HTTPS on a worker thread, from a loopback
// server with a test certificate authority: what reaches the reply record.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Orbelline/Weather/WeatherFetch.h"
#include "Orbelline/Weather/WeatherWorker.h"

#include <LoopbackHttpServer.h>
#include <ServiceSettings.h>
#include <TestCertificates.h>
#include <TestPaths.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

using namespace Orbelline3D;

namespace
{
const std::string kFeed = "2024-05-17 08.30.00\n42\t14.6\t40\t0\t0\t0\n";

class WeatherFetchTest : public ::testing::Test
{
protected:
    WeatherFetchTest()
        : m_App("WeatherFetch"), m_Certificates(TestPaths::MakeTempDir("WeatherCertificates")),
          m_Server([this](const HttpRequest&) { return Response(); }, m_Certificates)
    {
        service.host = QStringLiteral("127.0.0.1");
        service.port = m_Server.Port();
        service.caFile = QString::fromStdString(m_Certificates.CaFile());
    }

    // Starts the fetch on a worker as the transport does.
    void StartFetch(CWeatherWorker& worker, WeatherReply& reply)
    {
        reply.Reset();
        worker.Start(reply, [this](WeatherReply& into, const std::atomic<bool>& stopping) {
            FetchWeatherFeed(service, QStringLiteral("LumerantWin/1.6.0"), into, stopping);
        });
    }

    // Fetches to its end; the reply's status.
    int Fetch(WeatherReply& reply)
    {
        CWeatherWorker worker;
        StartFetch(worker, reply);
        worker.Join();
        return reply.status.load();
    }

    // What the server answers; its thread reads it while the test sets the next.
    HttpResponse Response()
    {
        std::lock_guard<std::mutex> lock(m_ResponseMutex);
        return m_Response;
    }

    void SetResponse(HttpResponse response)
    {
        std::lock_guard<std::mutex> lock(m_ResponseMutex);
        m_Response = std::move(response);
    }

    LumerantTestApp m_App;
    TestCertificates m_Certificates;
    std::mutex m_ResponseMutex;
    HttpResponse m_Response;
    LoopbackHttpServer m_Server;
    ServiceSettings service;
};
}

TEST_F(WeatherFetchTest, TheFeedArrivesWhole)
{
    SetResponse(HttpResponse{200, {}, kFeed});
    WeatherReply reply;
    ASSERT_EQ(WeatherReply::kReceived, Fetch(reply));
    EXPECT_EQ(kFeed.size() + 1, reply.size);
    EXPECT_EQ(kFeed, std::string(reply.text));
    ASSERT_EQ(1u, m_Server.Requests().size());
    EXPECT_EQ("GET", m_Server.Requests()[0].method);
    EXPECT_EQ("/1.0/getcurrent", m_Server.Requests()[0].target);
    EXPECT_EQ("LumerantWin/1.6.0", m_Server.Requests()[0].Header("user-agent"));
}

TEST_F(WeatherFetchTest, ServerFaultsFailTheReply)
{
    struct Case
    {
        const char* name;
        int status;
        std::string body;
        bool otherAuthority;
    };
    const Case cases[] = {
        {"an HTTP error", 500, kFeed, false},
        {"a body over 1 MiB", 200, std::string(kMaxWeatherFeedBytes + 1, 'x'), false},
        {"a redirect", 302, "", false},
        {"a server another authority signed", 200, kFeed, true},
    };
    const TestCertificates other(TestPaths::MakeTempDir("OtherCertificates"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HttpResponse response{c.status, {}, c.body};
        if (c.status == 302)
            response.headers.push_back({"Location", "https://127.0.0.1:1/elsewhere"});
        SetResponse(std::move(response));
        service.caFile = QString::fromStdString(c.otherAuthority ? other.CaFile() : m_Certificates.CaFile());
        WeatherReply reply;
        EXPECT_EQ(WeatherReply::kFailed, Fetch(reply));
    }
    SetResponse(HttpResponse{200, {}, std::string(kMaxWeatherFeedBytes, 'x')});
    service.caFile = QString::fromStdString(m_Certificates.CaFile());
    WeatherReply largest;
    EXPECT_EQ(WeatherReply::kReceived, Fetch(largest)) << "exactly 1 MiB is allowed";
}

TEST_F(WeatherFetchTest, WithoutAHostNothingIsSent)
{
    service.host.clear();
    WeatherReply reply;
    EXPECT_EQ(WeatherReply::kFailed, Fetch(reply));
    EXPECT_TRUE(m_Server.Requests().empty());
}

TEST_F(WeatherFetchTest, AWorkerThatGoesStopsItsRequestAtOnce)
{
    // The server reads the request and never answers: only the transfer
    // timeout, a minute, would end the fetch on its own.
    m_Server.HoldReplies();
    WeatherReply reply;
    auto goneAt = std::chrono::steady_clock::now();
    {
        CWeatherWorker worker;
        StartFetch(worker, reply);
        for (int wait = 0; wait < 1000 && m_Server.Requests().empty(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(1u, m_Server.Requests().size());
        goneAt = std::chrono::steady_clock::now();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - goneAt, std::chrono::seconds(10))
        << "the scene going away waited for the server";
    EXPECT_EQ(WeatherReply::kFailed, reply.status.load());
    m_Server.ReleaseReplies();
}
