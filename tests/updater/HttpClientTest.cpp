#include "HTTPFileClient.h"
#include "HTTPMemBuffClient.h"
#include "UpdaterTestEnvironment.h"
#include "WinHTTPClient.h"

#include "LoopbackHttpServer.h"
#include "TestCertificates.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>

namespace
{
// Records what a request reports, in order.
class Recorder : public WinHTTPClient::Listener
{
public:
    void OnRequestSent() override { Add("sent"); }
    void OnResponseReceived() override { Add("response"); }
    void OnDataReceived(const std::vector<std::uint8_t>& buffer) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_chunks.push_back(buffer.size());
        m_body.append(buffer.begin(), buffer.end());
    }
    void OnRequestCompleted(std::uint32_t errorCode) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back("completed");
        m_code = errorCode;
        m_done = true;
        m_changed.notify_all();
    }

    bool WaitForCompletion()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_done; });
    }

    std::vector<std::string> Events() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    std::uint32_t Code() const { return m_code; }
    const std::string& Body() const { return m_body; }
    const std::vector<size_t>& Chunks() const { return m_chunks; }

private:
    void Add(const char* event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
    std::vector<size_t> m_chunks;
    std::string m_body;
    std::uint32_t m_code = 12345;
    bool m_done = false;
};

HttpResponse Answer(int status, std::string body)
{
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

class HttpClientTest : public ::testing::Test
{
protected:
    HttpClientTest() : m_certificates(TestPaths::MakeTempDir("certs")) {}

    void Serve(std::map<std::string, HttpResponse> files)
    {
        m_server = std::make_unique<LoopbackHttpServer>(LoopbackHttpServer::Files(std::move(files)), m_certificates);
    }
    WinHTTPClient::ServerOptions Trusted() const
    {
        WinHTTPClient::ServerOptions options;
        options.port = m_server->Port();
        options.caFile = m_certificates.CaFile();
        return options;
    }
    // One GET of path; the recorder holds what was reported.
    bool Get(Recorder& recorder, const std::string& path, bool async, WinHTTPClient::ServerOptions options,
             const std::string& host = "127.0.0.1")
    {
        m_client.SetServerOptions(options);
        const bool result = m_client.Request(host, path, "X-Test: 1", &recorder, async);
        EXPECT_TRUE(recorder.WaitForCompletion());
        return result;
    }

    TestCertificates m_certificates;
    std::unique_ptr<LoopbackHttpServer> m_server;
    WinHTTPClient m_client;
};
}

TEST_F(HttpClientTest, SynchronousGetDeliversTheBodyOfAnyStatus)
{
    Serve({{"/data/info.json?x=1", Answer(200, "{\"build\":540}")}});
    {
        Recorder recorder;
        EXPECT_TRUE(Get(recorder, "/data/info.json?x=1", false, Trusted()));
        EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"sent", "response", "completed"}));
        EXPECT_EQ(recorder.Code(), 0u);
        EXPECT_EQ(recorder.Body(), "{\"build\":540}");
    }
    {
        Recorder recorder;
        EXPECT_TRUE(Get(recorder, "/missing", false, Trusted()));
        EXPECT_EQ(recorder.Code(), 0u);
        EXPECT_EQ(recorder.Body(), "<html>not found</html>");
    }

    const std::vector<HttpRequest> requests = m_server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/data/info.json?x=1");
    EXPECT_EQ(requests[0].Header("user-agent"), "LumerantNotifier");
    EXPECT_EQ(requests[0].Header("cache-control"), "no-cache");
    EXPECT_EQ(requests[0].Header("x-test"), "1");
}

TEST_F(HttpClientTest, AsynchronousGetAcceptsOnly200And202)
{
    const std::vector<int> statuses = {200, 202, 204, 206, 404, 500};
    std::map<std::string, HttpResponse> files;
    for (int status : statuses)
        files["/" + std::to_string(status)] = Answer(status, "body");
    Serve(files);

    for (int status : statuses)
    {
        SCOPED_TRACE(status);
        Recorder recorder;
        EXPECT_TRUE(Get(recorder, "/" + std::to_string(status), true, Trusted()));
        const bool accepted = status == 200 || status == 202;
        EXPECT_EQ(recorder.Code() == 0, accepted);
        EXPECT_EQ(recorder.Body(), accepted ? "body" : "");
        EXPECT_EQ(recorder.Events().back(), "completed");
    }
}

TEST_F(HttpClientTest, AsynchronousBodiesArriveInChunksOfAtMost8192Bytes)
{
    std::string body(3 * 8192 + 5, '\0');
    for (size_t index = 0; index < body.size(); ++index)
        body[index] = static_cast<char>(index * 7);
    Serve({{"/Setup.sh", Answer(200, body)}});

    Recorder recorder;
    EXPECT_TRUE(Get(recorder, "/Setup.sh", true, Trusted()));
    EXPECT_EQ(recorder.Code(), 0u);
    EXPECT_EQ(recorder.Body(), body);
    for (size_t chunk : recorder.Chunks())
        EXPECT_LE(chunk, 8192u);
}

TEST_F(HttpClientTest, UntrustedOrWrongCertificatesAndPlainHttpFail)
{
    Serve({{"/data/info.json", Answer(200, "{}")}});
    WinHTTPClient::ServerOptions untrusted = Trusted();
    untrusted.caFile = TestCertificates(TestPaths::MakeTempDir("other")).CaFile();
    LoopbackHttpServer plain(LoopbackHttpServer::Files({{"/data/info.json", Answer(200, "{}")}}));
    WinHTTPClient::ServerOptions plainServer = Trusted();
    plainServer.port = plain.Port();

    struct Case
    {
        const char* name;
        WinHTTPClient::ServerOptions options;
        std::string host;
    };
    const std::vector<Case> cases = {{"other authority", untrusted, "127.0.0.1"},
                                     {"name not in the certificate", Trusted(), "127.0.0.2"},
                                     {"plain HTTP server", plainServer, "127.0.0.1"}};
    for (const Case& entry : cases)
    {
        for (bool async : {false, true})
        {
            SCOPED_TRACE(std::string(entry.name) + (async ? " async" : " sync"));
            Recorder recorder;
            const bool result = Get(recorder, "/data/info.json", async, entry.options, entry.host);
            if (!async)
            {
                EXPECT_FALSE(result);
            }
            EXPECT_NE(recorder.Code(), 0u);
            EXPECT_EQ(recorder.Body(), "");
        }
    }
    EXPECT_TRUE(m_server->Requests().empty());
}

TEST_F(HttpClientTest, RequestsThatCannotStartReportThemselves)
{
    Serve({});
    EXPECT_FALSE(m_client.Request("127.0.0.1", "/", "", nullptr, false));

    Recorder noHost;
    EXPECT_FALSE(Get(noHost, "/data/info.json", false, Trusted(), ""));
    EXPECT_NE(noHost.Code(), 0u);

    WinHTTPClient::ServerOptions closedPort = Trusted();
    closedPort.port = 1;
    Recorder refused;
    EXPECT_TRUE(Get(refused, "/data/info.json", true, closedPort));
    EXPECT_NE(refused.Code(), 0u);
    EXPECT_EQ(refused.Events(), std::vector<std::string>{"completed"});
}

TEST_F(HttpClientTest, FileAndMemoryClientsKeepTheBodyAndCallTheirCompletion)
{
    Serve({{"/Setup.sh", Answer(200, "#!/bin/sh\n")}});
    const std::string destination = TestPaths::MakeTempDir("download") + "/Setup.sh";
    std::ofstream(destination) << "older and longer content";

    HTTPFileClient file(destination);
    file.Client().SetServerOptions(Trusted());
    std::atomic<int> completions{0};
    file.SetCompletion([&completions](HTTPClient& client) {
        EXPECT_TRUE(client.IsCompleted());
        ++completions;
    });
    EXPECT_TRUE(file.Get("127.0.0.1", "/Setup.sh", false));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(file.ErrorCode(), 0u);
    EXPECT_EQ(UpdaterTestEnvironment::ReadFile(destination), "#!/bin/sh\n");

    HTTPMemBuffClient memory;
    memory.Client().SetServerOptions(Trusted());
    EXPECT_TRUE(memory.Get("127.0.0.1", "/Setup.sh", false));
    EXPECT_TRUE(memory.IsCompleted());
    EXPECT_EQ(memory.Body(), "#!/bin/sh\n");
}
