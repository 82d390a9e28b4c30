// The globe's weather layer with its HTTPS transport against a loopback
// server: what it asks for, which answers fail, the message after repeated
// failures, a service that is off, and a scene that goes while the server
// keeps silent.
#include "WeatherRendering.h"

#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Orbelline/Weather/WeatherWindows.h"

#include <AppConstants.h>
#include <Lumerant.h>
#include <LoopbackHttpServer.h>
#include <LogCapture.h>
#include <ServiceSettings.h>
#include <TestCertificates.h>
#include <TestPaths.h>
#include <TuningControl.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace Orbelline3D;
using namespace std::chrono_literals;

namespace
{
const std::string kWeatherWindowsFeed = "2024-05-17 08.30.00\n42\t14.6\t40\t0\t0\t0\n";

// Presses OK in every message box the window shows and keeps what each said.
class MessageAnswerer
{
public:
    explicit MessageAnswerer(QWidget& window)
    {
        QObject::connect(&m_Poll, &QTimer::timeout, &window, [this, &window]() {
            QWidget* panel = window.findChild<QWidget*>(QStringLiteral("OverlayDialog"));
            if (panel == nullptr || panel->property("answered").toBool())
                return;
            auto* ok = panel->findChild<QPushButton*>(QStringLiteral("button1"));
            if (ok == nullptr || !ok->isVisible())
                return;
            panel->setProperty("answered", true);
            shown.push_back({panel->findChild<QLabel*>(QStringLiteral("message"))->text(),
                             panel->findChild<QLabel*>(QStringLiteral("details"))->text(), ok->text()});
            ok->click();
        });
        m_Poll.start(10);
    }

    std::vector<QStringList> shown;

private:
    QTimer m_Poll;
};

// Runs the GUI thread's events for a while.
void RunEvents(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

class WeatherWindowsTest : public ::testing::Test
{
protected:
    WeatherWindowsTest()
        : m_App("WeatherWindows"), m_Render(GLRenderRoot::Shown(64, 64)), m_Font(TemperatureFont()),
          m_Certificates(TestPaths::MakeTempDir("WeatherWindowsCertificates")),
          m_Server([this](const HttpRequest&) { return m_Response; }, m_Certificates)
    {
        AddWeatherMaterials(m_Render);
        QCoreApplication::setApplicationVersion(ApplicationVersion);
        service.host = QStringLiteral("127.0.0.1");
        service.port = m_Server.Port();
        service.caFile = QString::fromStdString(m_Certificates.CaFile());
    }

    std::unique_ptr<CWeatherWindows> MakeLayer()
    {
        auto layer = std::make_unique<CWeatherWindows>(m_Render.GetSceneManager(), m_Font.get(), &m_Tuning, service);
        layer->wallClock = [this]() { return now; };
        layer->transferTimeout = 1s;
        return layer;
    }

    // The layer's frames until it has taken over the running request's answer.
    static void AwaitAnswer(CWeather& layer)
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (layer.IsRequestPending() && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(5ms);
            layer.Update(false);
        }
        ASSERT_FALSE(layer.IsRequestPending()) << "the request never ended";
    }

    // Lets the retry time pass; the next frame asks again.
    void RetryAfterFailure(CWeather& layer)
    {
        now += 151s;
        layer.Update(false);
        AwaitAnswer(layer);
    }

    LumerantTestApp m_App;
    GLRenderRoot m_Render;
    TuningControl m_Tuning;
    std::unique_ptr<TextureFont> m_Font;
    TestCertificates m_Certificates;
    HttpResponse m_Response;
    LoopbackHttpServer m_Server;
    ServiceSettings service;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1'700'000'000);
};
}

TEST_F(WeatherWindowsTest, TheFeedComesOverHttpsAsTheProgram)
{
    m_Response.body = kWeatherWindowsFeed;
    auto layer = MakeLayer();
    WeatherPlace place;
    place.weatherID = 42;
    layer->RegisterPlace(&place);
    layer->RequestUpdate();
    AwaitAnswer(*layer);
    EXPECT_EQ(1, layer->GetSuccessCount());
    ASSERT_EQ(1u, layer->GetReadings().count(42));
    EXPECT_FLOAT_EQ(14.6f, layer->GetReadings().at(42).temperature);
    ASSERT_EQ(1u, m_Server.Requests().size());
    EXPECT_EQ("GET", m_Server.Requests()[0].method);
    EXPECT_EQ("/1.0/getcurrent", m_Server.Requests()[0].target);
    EXPECT_EQ("LumerantWin/1.6.0", m_Server.Requests()[0].Header("user-agent"));
}

TEST_F(WeatherWindowsTest, ReadingsOfIdsNoPlaceHasAreNotKept)
{
    // Every reply of the server names new ids beside the place's own.
    auto layer = MakeLayer();
    WeatherPlace place;
    place.weatherID = 42;
    layer->RegisterPlace(&place);
    for (int reply = 0; reply < 3; ++reply)
    {
        m_Response.body = kWeatherWindowsFeed;
        for (int id = 0; id < 1000; ++id)
            m_Response.body += std::to_string(100000 + reply * 1000 + id) + "\t10\t40\t0\t0\t0\n";
        now += 2101s;
        layer->RequestUpdate();
        AwaitAnswer(*layer);
        ASSERT_EQ(reply + 1, layer->GetSuccessCount());
        EXPECT_EQ(1u, layer->GetReadings().size());
        EXPECT_EQ(1u, layer->GetReadings().count(42));
    }
}

TEST_F(WeatherWindowsTest, EachBadAnswerIsOneFailure)
{
    struct Case
    {
        const char* name;
        HttpResponse response;
        bool otherAuthority;
        bool silent;
    };
    const Case cases[] = {
        {"a server another authority signed", {200, {}, kWeatherWindowsFeed}, true, false},
        {"a server that never answers", {200, {}, kWeatherWindowsFeed}, false, true},
        {"a body over the cap", {200, {}, kWeatherWindowsFeed + std::string(kMaxWeatherFeedBytes, '\n')}, false, false},
    };
    const TestCertificates other(TestPaths::MakeTempDir("WeatherOtherAuthority"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Response = c.response;
        service.caFile = QString::fromStdString(c.otherAuthority ? other.CaFile() : m_Certificates.CaFile());
        if (c.silent)
            m_Server.HoldReplies();
        LogCapture log;
        auto layer = MakeLayer();
        layer->RequestUpdate();
        AwaitAnswer(*layer);
        EXPECT_EQ(1, layer->retryCount);
        EXPECT_EQ(0, layer->GetSuccessCount());
        EXPECT_EQ(1u, log.LinesStartingWith("Weather update failed.").size());
        m_Server.ReleaseReplies();
    }
}

TEST_F(WeatherWindowsTest, FiveFailuresInARowShowOneMessage)
{
    m_Response = HttpResponse{500, {}, kWeatherWindowsFeed};
    Lumerant window;
    window.resize(640, 480);
    window.show();
    MessageAnswerer answerer(window);
    auto layer = MakeLayer();
    layer->RequestUpdate();
    AwaitAnswer(*layer);
    for (int retry = 0; retry < 3; ++retry)
        RetryAfterFailure(*layer);
    RunEvents(300ms);
    EXPECT_TRUE(answerer.shown.empty()) << "four failures";

    RetryAfterFailure(*layer);
    RunEvents(300ms);
    ASSERT_EQ(1u, answerer.shown.size());
    EXPECT_EQ((QStringList{QStringLiteral("Can not get weather data."),
                           QStringLiteral("Weather won't be displayed. Please try again later."),
                           QStringLiteral("OK")}),
              answerer.shown[0]);

    // Given up: no sixth request and no second message.
    RetryAfterFailure(*layer);
    RunEvents(300ms);
    EXPECT_EQ(5u, m_Server.Requests().size());
    EXPECT_EQ(1u, answerer.shown.size());
}

TEST_F(WeatherWindowsTest, WithoutAMainWindowTheGiveUpShowsNothing)
{
    m_Response = HttpResponse{500, {}, kWeatherWindowsFeed};
    LogCapture log;
    auto layer = MakeLayer();
    layer->RequestUpdate();
    AwaitAnswer(*layer);
    for (int retry = 0; retry < 4; ++retry)
        RetryAfterFailure(*layer);
    RunEvents(300ms);
    EXPECT_EQ(1u, log.LinesStartingWith("Giving up.").size());
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_F(WeatherWindowsTest, AServiceWithoutAHostIsNeverAsked)
{
    // The port alone names the loopback server: an address without a host
    // must not reach it.
    service.host.clear();
    Lumerant window;
    window.show();
    MessageAnswerer answerer(window);
    LogCapture log;
    auto layer = MakeLayer();
    layer->RequestUpdate();
    for (int frame = 0; frame < 5; ++frame)
    {
        now += 3000s;
        layer->Update(false);
    }
    RunEvents(300ms);
    EXPECT_EQ(0u, m_Server.Connections());
    EXPECT_FALSE(layer->IsRequestPending());
    EXPECT_EQ(0, layer->retryCount);
    EXPECT_EQ(0u, log.LinesStartingWith("Weather update failed.").size());
    EXPECT_TRUE(answerer.shown.empty());
}

TEST_F(WeatherWindowsTest, TheLayerGoesAtOnceWhileTheServerKeepsSilent)
{
    // Only the transfer time-out, a minute, would end the request on its own.
    m_Server.HoldReplies();
    auto layer = MakeLayer();
    layer->transferTimeout = kWeatherTransferTimeout;
    layer->RequestUpdate();
    for (int wait = 0; wait < 1000 && m_Server.Requests().empty(); ++wait)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(1u, m_Server.Requests().size());
    ASSERT_TRUE(layer->IsRequestPending());
    const auto goneAt = std::chrono::steady_clock::now();
    layer.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - goneAt, 5s) << "the scene waited for the server";
    m_Server.ReleaseReplies();
}

