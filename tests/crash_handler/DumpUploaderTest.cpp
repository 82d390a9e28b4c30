#include "CrashHandlerTestSupport.h"
#include "DumpUploader.h"
#include "Log.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>

using namespace CrashTest;

namespace
{
const std::string kApiKey = "5f7e9c1b3a6d4e2f8b0c7a9e5d3f1b6c";

std::string DumpPart(const std::string& name, const std::string& bytes)
{
    return "---BOUNDARY\r\nContent-Disposition: form-data; name=\"upload_file_minidump\"; filename=\"" + name +
           "\"\r\nContent-Type:application/octet-stream\r\n\r\n" + bytes + "\r\n---BOUNDARY--";
}

std::string EventPart(const std::string& json)
{
    return "---BOUNDARY\r\nContent-Disposition: form-data; name=\"event\"\r\n\r\n" + json + "\r\n";
}

class DumpUploaderTest : public ::testing::Test
{
protected:
    DumpUploaderTest() { Log::Instance().Open(environment.workFolder + "/CrashHandler.log"); }

    std::string WriteDump(const std::string& name, const std::string& bytes)
    {
        const std::string path = environment.CrashFolder() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Uploads and waits for the completion; whether it told success.
    bool Upload(const CrashClientInfo& info, const std::string& dumpPath, const CrashReportService& service)
    {
        std::mutex mutex;
        std::condition_variable done;
        int result = -1;
        DumpUploader uploader(info, dumpPath, service, [&](bool success, DumpUploader* from) {
            EXPECT_EQ(&uploader, from);
            std::lock_guard<std::mutex> lock(mutex);
            result = success ? 1 : 0;
            done.notify_all();
        });
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(done.wait_for(lock, std::chrono::seconds(60), [&] { return result >= 0; }));
        return result == 1;
    }

    CrashReportService Service(const LoopbackHttpServer& server, const TestCertificates& certificates) const
    {
        CrashReportService service;
        service.host = "127.0.0.1";
        service.port = server.Port();
        service.caFile = certificates.CaFile();
        service.apiKey = kApiKey;
        return service;
    }

    HandlerEnvironment environment;
};
}

TEST_F(DumpUploaderTest, BodyIsTheEventAndTheDumpByteForByte)
{
    const std::string dump("MDMP\0\x01\r\n--BOUNDARY\xff", 19);
    const struct
    {
        const char* what;
        CrashClientInfo info;
        std::string dumpBytes;
        std::string expected;
    } cases[] = {
        {"everything", {"Lumerant", "1.6.0", "{u-1}", "1234"}, dump,
         EventPart("{\"events\": [{\"app\":{\"id\":\"Lumerant\", \"version\":\"1.6.0\", \"duration\": 1234}, "
                   "\"user\":{\"id\": \"{u-1}\"}}]}") +
             DumpPart("a.dmp", dump)},
        {"no product and no version: no event, whatever the user", {"", "", "{u-1}", "1234"}, dump,
         DumpPart("a.dmp", dump)},
        {"no up-time: no duration", {"Lumerant", "", "", ""}, dump,
         EventPart("{\"events\": [{\"app\":{\"id\":\"Lumerant\", \"version\":\"\"}, \"user\":{\"id\": \"\"}}]}") +
             DumpPart("a.dmp", dump)},
        {"an up-time that is no number is left out", {"Lumerant", "1", "u", "12 ,\"x\": 1"}, dump,
         EventPart("{\"events\": [{\"app\":{\"id\":\"Lumerant\", \"version\":\"1\"}, \"user\":{\"id\": \"u\"}}]}") +
             DumpPart("a.dmp", dump)},
        {"quotes, backslashes and controls are escaped", {"Lu\"m\\", "1\n", "\"}]}", "5"}, dump,
         EventPart("{\"events\": [{\"app\":{\"id\":\"Lu\\\"m\\\\\", \"version\":\"1\\n\", \"duration\": 5}, "
                   "\"user\":{\"id\": \"\\\"}]}\"}}]}") +
             DumpPart("a.dmp", dump)},
        {"an empty dump", {"", "", "", ""}, "", DumpPart("a.dmp", "")},
    };
    for (const auto& test : cases)
    {
        const std::string path = WriteDump("a.dmp", test.dumpBytes);
        EXPECT_EQ(test.expected, DumpUploader::BuildRequestBody(test.info, path)) << test.what;
    }
}

TEST_F(DumpUploaderTest, PostsToTheMinidumpEndpointAndLogsTheAnswer)
{
    const TestCertificates certificates(environment.tempFolder);
    struct Case
    {
        int status;
        bool success;
    };
    for (const Case test : {Case{200, true}, Case{202, true}, Case{204, false}, Case{404, false}})
    {
        SCOPED_TRACE(test.status);
        const std::string answer = "answer-" + std::to_string(test.status);
        LoopbackHttpServer server([&](const HttpRequest&) { return Answer(test.status, answer); }, certificates);
        const CrashClientInfo info = {"Lumerant", "1.6.0", "{u-2}", "77"};
        const std::string path = WriteDump("b.dmp", std::string(20000, 'd'));
        EXPECT_EQ(test.success, Upload(info, path, Service(server, certificates)));

        ASSERT_EQ(1u, server.Requests().size());
        const HttpRequest request = server.Requests()[0];
        EXPECT_EQ("POST", request.method);
        EXPECT_EQ("/minidump?apiKey=" + kApiKey, request.target);
        EXPECT_EQ("multipart/form-data; boundary=\"-BOUNDARY\"", request.Header("content-type"));
        EXPECT_EQ("LumerantNotifier", request.Header("user-agent"));
        EXPECT_EQ(DumpUploader::BuildRequestBody(info, path), request.body);

        const std::string log = LogText(environment);
        EXPECT_EQ(test.success, log.find("[I]: Received: b.dmp - " + answer) != std::string::npos);
        const std::string completed = "[I]: Request completed: b.dmp - ";
        const size_t at = log.rfind(completed);
        ASSERT_NE(std::string::npos, at) << log;
        EXPECT_EQ(test.success, log.compare(at + completed.size(), 2, "0\n") == 0) << log.substr(at);
    }
}

TEST_F(DumpUploaderTest, MissingDumpIsLoggedAndAskedForWithoutBody)
{
    const TestCertificates certificates(environment.tempFolder);
    LoopbackHttpServer server([](const HttpRequest&) { return Answer(200, ""); }, certificates);
    const std::string missing = environment.CrashFolder() + "/gone.dmp";
    EXPECT_TRUE(Upload({"Lumerant", "1.6.0", "", ""}, missing, Service(server, certificates)));
    ASSERT_EQ(1u, server.Requests().size());
    EXPECT_EQ("GET", server.Requests()[0].method);
    EXPECT_EQ("", server.Requests()[0].body);
    EXPECT_NE(std::string::npos, LogText(environment).find("[I]: \"" + missing + "\" not found.\n"));
}

TEST_F(DumpUploaderTest, ApiKeyCannotChangeTheRequestPath)
{
    EXPECT_EQ("minidump?apiKey=" + kApiKey, DumpUploader::RequestPath(kApiKey));
    EXPECT_EQ("minidump?apiKey=k%26x%3D1%23%2F..%2F", DumpUploader::RequestPath("k&x=1#/../"));
}
