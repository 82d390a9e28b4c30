// The crash handler's reactions to the server's reports, in the test process
// (Qt's offscreen platform, uploads to a loopback HTTPS server).

#include "CrashDialog.h"
#include "CrashHandler.h"
#include "CrashHandlerTestSupport.h"
#include "CrashHandlerWidgets.h"
#include "Log.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <fstream>
#include <set>

using namespace CrashTest;

namespace
{
class CrashHandlerTest : public ::testing::Test
{
protected:
    CrashHandlerTest()
    {
        UseServer(environment, server, certificates);
        Log::Instance().Open(environment.workFolder + "/CrashHandler.log");
    }

    std::string WriteDump(const std::string& name, const std::string& bytes)
    {
        const std::string path = environment.CrashFolder() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static bool PumpUntil(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return condition();
        });
    }

    static int VisibleDialogs()
    {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += qobject_cast<CrashDialog*>(widget) && widget->isVisible() ? 1 : 0;
        return count;
    }

    HandlerEnvironment environment; // before the application: it chooses the platform
    int argc = 1;
    char name[32] = "CrashHandlerTest";
    char* argv[1] = {name};
    QApplication application{argc, argv};
    TestCertificates certificates{environment.tempFolder};
    // A dump that holds "fail" is refused.
    LoopbackHttpServer server{[](const HttpRequest& request) {
                                  return Answer(request.body.find("fail") == std::string::npos ? 200 : 500, "{}");
                              },
                              certificates};
    CrashHandler handler{[] { return std::make_unique<CrashHandlerWidgets>(); }};
};

const CrashClient kClient = {4242, {{"product", "Lumerant"}, {"version", "1.6.0"}, {"userid", "{u}"}, {"ptime", "10"}}};
}

TEST_F(CrashHandlerTest, TwoDumpsInQuickSuccessionShowOneDialogAndUploadBoth)
{
    const std::string good = WriteDump("good.dmp", "good dump");
    const std::string bad = WriteDump("bad.dmp", "fail this dump");
    // As the server does, from a thread of its own.
    std::thread serverThread([&] {
        handler.OnClientDumpRequest(kClient, good);
        handler.OnClientDumpRequest(kClient, bad);
    });
    serverThread.join();

    ASSERT_TRUE(PumpUntil([&] {
        const std::string log = LogText(environment);
        return handler.UploadCount() == 0 && log.find(" - upload complete.") != std::string::npos &&
               log.find(" - upload failed.") != std::string::npos;
    })) << LogText(environment);
    EXPECT_EQ(1, VisibleDialogs()) << "the second dialog replaced the first";
    auto* dialog = qobject_cast<CrashDialog*>(handler.Dialog());
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->isVisible());

    const std::string log = LogText(environment);
    EXPECT_NE(std::string::npos, log.find("[I]: \"" + good + "\" - upload complete.\n")) << log;
    EXPECT_NE(std::string::npos, log.find("[I]: \"" + bad + "\" - upload failed.\n")) << log;
    const CrashClientInfo info = ReadClientInfo(kClient);
    std::set<std::string> bodies;
    for (const HttpRequest& request : server.Requests())
        bodies.insert(request.body);
    EXPECT_EQ((std::set<std::string>{DumpUploader::BuildRequestBody(info, good),
                                     DumpUploader::BuildRequestBody(info, bad)}),
              bodies);
}

TEST_F(CrashHandlerTest, SameDumpReportedTwiceWhileItUploadsIsUploadedOnce)
{
    const std::string path = WriteDump("once.dmp", "dump");
    const CrashClientInfo info = ReadClientInfo(kClient);
    handler.UploadDump(info, path);
    handler.UploadDump(info, path);
    EXPECT_NE(std::string::npos, LogText(environment).find("[I]: Already uploading \"" + path + "\"\n"));
    ASSERT_TRUE(PumpUntil([&] { return handler.UploadCount() == 0; }));
    EXPECT_EQ(1u, server.Requests().size());

    handler.UploadDump(info, path);
    ASSERT_TRUE(PumpUntil([&] { return handler.UploadCount() == 0; }));
    EXPECT_EQ(2u, server.Requests().size()) << "once done, the same path may be uploaded again";
}

TEST_F(CrashHandlerTest, WithoutServiceHostNothingIsUploaded)
{
    SetSetting("CrashReportHost", "");
    const std::string path = WriteDump("kept.dmp", "dump");
    handler.UploadDump(ReadClientInfo(kClient), path);
    EXPECT_EQ(0u, handler.UploadCount());
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_NE(std::string::npos, LogText(environment).find("\"" + path + "\" - no crash-report service"));
}

TEST_F(CrashHandlerTest, OkOrTheCloseButtonReleasesTheDialog)
{
    const std::function<void(CrashDialog*)> closers[] = {
        [](CrashDialog* dialog) { dialog->findChild<QPushButton*>("okButton")->click(); },
        [](CrashDialog* dialog) { dialog->close(); },
    };
    for (const auto& closeDialog : closers)
    {
        handler.ShowCrashDialog();
        auto* dialog = qobject_cast<CrashDialog*>(handler.Dialog());
        ASSERT_NE(nullptr, dialog);
        ASSERT_EQ(1, VisibleDialogs());
        closeDialog(dialog);
        EXPECT_TRUE(PumpUntil([&] { return handler.Dialog() == nullptr; }));
        EXPECT_EQ(0, VisibleDialogs());
    }
}

TEST_F(CrashHandlerTest, DumpFolderIsCrashesInTheWorkingFolderElseTheTemporaryFolder)
{
    EXPECT_EQ(environment.CrashFolder(), CrashHandler::GetDumpFolder());
    std::filesystem::remove(environment.CrashFolder());
    EXPECT_EQ(environment.tempFolder, CrashHandler::GetDumpFolder());
    EXPECT_FALSE(std::filesystem::exists(environment.CrashFolder())) << "the handler never makes the folder";
}
