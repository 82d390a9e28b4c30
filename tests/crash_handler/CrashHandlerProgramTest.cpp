// The crash handler program from the bin folder, with processes that crash on
// purpose and a loopback HTTPS server in place of the crash-report service.

#include "ChildProcess.h"
#include "CrashDumpMessages.h"
#include "CrashDumpSocket.h"
#include "CrashHandlerGuiLibrary.h"
#include "CrashHandlerLauncher.h"
#include "CrashHandlerTestSupport.h"
#include "DumpUploader.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <regex>
#include <set>

#include <unistd.h>

using namespace CrashTest;

namespace
{
const ExceptionHandler::CustomInfo kCustomInfo = {
    {"product", "Lumerant"}, {"version", "1.6.0"}, {"userid", "{a3c1e0f2-5b6d-4e7f-8a9b-0c1d2e3f4a5b}"}};

std::string HandlerProgram()
{
    return TestPaths::BinDir() + "/LumerantCrashHandler";
}

// Whether a shared library whose file name holds name is mapped into process pid.
bool HasMapped(pid_t pid, const std::string& name)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line))
    {
        if (line.find(name) != std::string::npos)
            return true;
    }
    return false;
}

// Asks the handler serving the socket to quit, as the main program's client does.
void SendQuit(const std::string& socketPath)
{
    const int fd = CrashDumpSocket::Connect(socketPath.c_str());
    ASSERT_GE(fd, 0);
    const CrashDumpMessages::Quit quit = {{CrashDumpMessages::kMagic, CrashDumpMessages::Type::Quit}};
    EXPECT_TRUE(CrashDumpSocket::Send(fd, &quit, sizeof(quit)));
    close(fd);
}

class CrashHandlerProgramTest : public ::testing::Test
{
protected:
    CrashHandlerProgramTest() { UseServer(environment, server, certificates); }
    ~CrashHandlerProgramTest() override { launcher.Stop(); }

    HandlerEnvironment environment;
    TestCertificates certificates{environment.tempFolder};
    LoopbackHttpServer server{[](const HttpRequest&) { return Answer(200, "{\"ok\": true}"); }, certificates};
    CrashHandlerLauncher launcher{HandlerProgram(), environment.SocketPath()};
};
}

TEST_F(CrashHandlerProgramTest, CrashIsDumpedIntoCrashesAndUploaded)
{
    launcher.Start();
    ASSERT_TRUE(launcher.HasStartedHandler());
    ASSERT_TRUE(launcher.WaitUntilServed());

    struct Case
    {
        CrashKind kind;
        int signal;
    };
    size_t crashes = 0;
    std::set<std::string> known;
    for (const Case test : {Case{CrashKind::NullWrite, SIGSEGV}, Case{CrashKind::Abort, SIGABRT}})
    {
        SCOPED_TRACE(test.signal);
        ++crashes;
        int exitCode = 0;
        const pid_t pid = ForkCrashingChild(test.kind, environment.SocketPath(), kCustomInfo);
        EXPECT_EQ(test.signal, WaitForChild(pid, exitCode));
        ASSERT_TRUE(WaitUntil([&] { return CountOf(LogText(environment), " - upload complete.") == crashes; }))
            << LogText(environment);

        // One new dump in "Crashes", read back.
        std::vector<std::string> fresh;
        for (const std::string& path : environment.Dumps())
        {
            if (known.insert(path).second)
                fresh.push_back(path);
        }
        ASSERT_EQ(1u, fresh.size());
        const std::string dumpPath = fresh[0];
        const MinidumpReader reader(ReadFile(dumpPath));
        EXPECT_EQ(0x504d444du, reader.Signature());
        EXPECT_EQ(static_cast<uint32_t>(test.signal), reader.ExceptionRecord().code);
        EXPECT_EQ(static_cast<uint32_t>(pid), reader.Threads().at(0).threadId);

        // The POST is the event with the up-time the server measured, then the dump, byte for byte.
        ASSERT_EQ(crashes, server.Requests().size());
        const HttpRequest request = server.Requests().back();
        EXPECT_EQ("POST", request.method);
        EXPECT_EQ("/minidump?apiKey=5f7e9c1b3a6d4e2f8b0c7a9e5d3f1b6c", request.target);
        std::smatch duration;
        ASSERT_TRUE(std::regex_search(request.body, duration, std::regex("\"duration\": ([0-9]+)")));
        const CrashClientInfo info = {kCustomInfo[0].second, kCustomInfo[1].second, kCustomInfo[2].second,
                                      duration[1].str()};
        EXPECT_EQ(DumpUploader::BuildRequestBody(info, dumpPath), request.body);
    }

    const std::string log = LogText(environment);
    EXPECT_NE(std::string::npos, log.find("[I]: Crash Handler started.\n"));
    EXPECT_EQ(crashes, CountOf(log, "[I]: Client connected\n"));
    EXPECT_TRUE(WaitUntil([&] { return CountOf(LogText(environment), "[I]: Client disconnected\n") == crashes; }));
    EXPECT_EQ(crashes, CountOf(log, "[I]: Received: "));
}

TEST_F(CrashHandlerProgramTest, SecondInstanceEndsWithoutDisturbingTheFirst)
{
    launcher.Start();
    ASSERT_TRUE(launcher.HasStartedHandler());
    ASSERT_TRUE(launcher.WaitUntilServed());

    ChildProcess second;
    ASSERT_TRUE(second.Start(HandlerProgram(), {}, std::string()));
    EXPECT_EQ(255, second.Wait()) << "exit code -1";
    EXPECT_EQ(1u, CountOf(LogText(environment), "[I]: Server couldn't be started.\n"));
    EXPECT_TRUE(CrashHandlerLauncher::IsServed(environment.SocketPath()));

    int exitCode = -1;
    const pid_t pid = ForkCrashingChild(CrashKind::RequestedDump, environment.SocketPath(), kCustomInfo);
    WaitForChild(pid, exitCode);
    EXPECT_EQ(0, exitCode) << "the first instance still writes dumps";
    EXPECT_EQ(1u, environment.Dumps().size());
    EXPECT_TRUE(WaitUntil([&] { return CountOf(LogText(environment), " - upload complete.") == 1; }));
}

TEST_F(CrashHandlerProgramTest, DumpThatCannotBeWrittenIsLoggedAndTheHandlerGoesOn)
{
    launcher.Start();
    ASSERT_TRUE(launcher.HasStartedHandler());
    ASSERT_TRUE(launcher.WaitUntilServed());
    std::filesystem::remove(environment.CrashFolder());

    int exitCode = 0;
    pid_t pid = ForkCrashingChild(CrashKind::NullWrite, environment.SocketPath(), kCustomInfo);
    EXPECT_EQ(SIGSEGV, WaitForChild(pid, exitCode));
    const std::string failed = "[E]: Dump of process " + std::to_string(pid) + " not written: cannot create ";
    EXPECT_TRUE(WaitUntil([&] { return LogText(environment).find(failed) != std::string::npos; }))
        << LogText(environment);
    EXPECT_TRUE(server.Requests().empty());

    std::filesystem::create_directory(environment.CrashFolder());
    pid = ForkCrashingChild(CrashKind::NullWrite, environment.SocketPath(), kCustomInfo);
    EXPECT_EQ(SIGSEGV, WaitForChild(pid, exitCode));
    EXPECT_TRUE(WaitUntil([&] { return CountOf(LogText(environment), " - upload complete.") == 1; }));
    EXPECT_EQ(1u, environment.Dumps().size());
}

TEST_F(CrashHandlerProgramTest, HttpLibraryIsLoadedWithTheFirstUploadNotAtStart)
{
    ChildProcess handler;
    ASSERT_TRUE(handler.Start(HandlerProgram(), {}, std::string()));
    ASSERT_TRUE(WaitUntil([&] { return CrashHandlerLauncher::IsServed(environment.SocketPath()); }));
    EXPECT_FALSE(HasMapped(handler.Pid(), "libcurl"));

    int exitCode = 0;
    const pid_t pid = ForkCrashingChild(CrashKind::NullWrite, environment.SocketPath(), kCustomInfo);
    EXPECT_EQ(SIGSEGV, WaitForChild(pid, exitCode));
    ASSERT_TRUE(WaitUntil([&] { return CountOf(LogText(environment), " - upload complete.") == 1; }))
        << LogText(environment);
    EXPECT_TRUE(HasMapped(handler.Pid(), "libcurl"));
    EXPECT_EQ(1u, server.Requests().size());
    kill(handler.Pid(), SIGTERM);
    handler.Wait();
}

// The handler starts beside the main program with Qt Core alone: no Qt Gui
// or Widgets, no display connection (the Qt platform plugin) and no GUI
// library until its first crash dialog. Dumps that arrive while the dialog's
// display comes up are uploaded all the same, and the main program's Quit
// still ends it normally.
TEST_F(CrashHandlerProgramTest, TheGuiIsLoadedForTheFirstCrashDialogNotAtStart)
{
    const char* const guiLibraries[] = {"libQt6Gui", "libQt6Widgets", "libqoffscreen",
                                        CrashHandlerGuiLibrary::kFileName};
    ChildProcess handler;
    ASSERT_TRUE(handler.Start(HandlerProgram(), {}, std::string()));
    ASSERT_TRUE(WaitUntil([&] { return CrashHandlerLauncher::IsServed(environment.SocketPath()); }));
    for (const char* library : guiLibraries)
        EXPECT_FALSE(HasMapped(handler.Pid(), library)) << library << " is loaded at start";

    const pid_t first = ForkCrashingChild(CrashKind::NullWrite, environment.SocketPath(), kCustomInfo);
    const pid_t second = ForkCrashingChild(CrashKind::Abort, environment.SocketPath(), kCustomInfo);
    int exitCode = 0;
    EXPECT_EQ(SIGSEGV, WaitForChild(first, exitCode));
    EXPECT_EQ(SIGABRT, WaitForChild(second, exitCode));
    ASSERT_TRUE(WaitUntil([&] { return CountOf(LogText(environment), " - upload complete.") == 2; }))
        << LogText(environment);
    for (const char* library : guiLibraries)
        EXPECT_TRUE(WaitUntil([&] { return HasMapped(handler.Pid(), library); })) << library << " for the dialog";
    EXPECT_EQ(2u, server.Requests().size());

    SendQuit(environment.SocketPath());
    EXPECT_EQ(0, handler.Wait());
    const std::string log = LogText(environment);
    EXPECT_EQ(1u, CountOf(log, "[I]: Shutting down.\n"));
    EXPECT_EQ(0u, CountOf(log, "No crash dialog")) << log;
}

// A handler whose GUI library is missing says so once, at its first dialog,
// and goes on serving and uploading without dialogs.
TEST_F(CrashHandlerProgramTest, WithoutItsGuiLibraryTheHandlerLogsOnceAndGoesOnWithoutDialogs)
{
    const std::string alone = TestPaths::MakeTempDir("handler-alone") + "/LumerantCrashHandler";
    std::filesystem::copy_file(HandlerProgram(), alone);
    ChildProcess handler;
    ASSERT_TRUE(handler.Start(alone, {}, std::string()));
    ASSERT_TRUE(WaitUntil([&] { return CrashHandlerLauncher::IsServed(environment.SocketPath()); }));

    for (size_t crashes = 1; crashes <= 2; ++crashes)
    {
        SCOPED_TRACE(crashes);
        int exitCode = 0;
        const pid_t pid = ForkCrashingChild(CrashKind::NullWrite, environment.SocketPath(), kCustomInfo);
        EXPECT_EQ(SIGSEGV, WaitForChild(pid, exitCode));
        ASSERT_TRUE(WaitUntil([&] { return CountOf(LogText(environment), " - upload complete.") == crashes; }))
            << LogText(environment);
        EXPECT_TRUE(WaitUntil([&] { return CountOf(LogText(environment), "[E]: No crash dialog: ") == 1; }))
            << LogText(environment);
        EXPECT_EQ(crashes, environment.Dumps().size());
    }
    EXPECT_EQ(2u, server.Requests().size());
    EXPECT_FALSE(HasMapped(handler.Pid(), "libQt6Widgets"));

    SendQuit(environment.SocketPath());
    EXPECT_EQ(0, handler.Wait());
    EXPECT_EQ(1u, CountOf(LogText(environment), "[E]: No crash dialog: "));
}

// Without any display the first dialog draws off screen rather than ending
// the handler, and a Quit sent right behind a crash ends it without waiting
// for a dialog: the dump is uploaded either way.
TEST_F(CrashHandlerProgramTest, WithoutADisplayTheCrashIsUploadedAndAQuitRightBehindItEndsTheHandler)
{
    environment.variables.Unset("QT_QPA_PLATFORM");
    environment.variables.Unset("DISPLAY");
    environment.variables.Unset("WAYLAND_DISPLAY");
    for (int round = 0; round < 3; ++round)
    {
        ChildProcess handler;
        ASSERT_TRUE(handler.Start(HandlerProgram(), {}, std::string()));
        ASSERT_TRUE(WaitUntil([&] { return CrashHandlerLauncher::IsServed(environment.SocketPath()); }));
        const size_t uploaded = CountOf(LogText(environment), " - upload complete.");

        const pid_t child = ForkCrashingChild(CrashKind::NullWrite, environment.SocketPath(), kCustomInfo);
        int exitCode = 0;
        EXPECT_EQ(SIGSEGV, WaitForChild(child, exitCode));
        if (round == 0) // the dialog's turn first, then the Quit
            ASSERT_TRUE(WaitUntil([&] { return HasMapped(handler.Pid(), "libqoffscreen"); })) << LogText(environment);
        const int fd = CrashDumpSocket::Connect(environment.SocketPath().c_str());
        ASSERT_GE(fd, 0);
        const CrashDumpMessages::Quit quit = {{CrashDumpMessages::kMagic, CrashDumpMessages::Type::Quit}};
        EXPECT_TRUE(CrashDumpSocket::Send(fd, &quit, sizeof(quit)));
        close(fd);
        EXPECT_TRUE(WaitUntil([&] { return !CrashHandlerLauncher::IsServed(environment.SocketPath()); }))
            << "round " << round << " still serving after its Quit";
        if (CrashHandlerLauncher::IsServed(environment.SocketPath()))
            kill(handler.Pid(), SIGKILL);
        EXPECT_EQ(0, handler.Wait()) << "round " << round;
        EXPECT_EQ(uploaded + 1, CountOf(LogText(environment), " - upload complete.")) << LogText(environment);
    }
}
