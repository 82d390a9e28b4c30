// A client process that crashes on purpose, served by a crash-dump server in
// the test process: the dump it leaves is read back by its byte layout.

#include "CrashGenerationServer.h"
#include "CrashTestSupport.h"
#include "RecordingListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

using namespace CrashTest;

namespace
{
const ExceptionHandler::CustomInfo kCustomInfo = {
    {"product", "Lumerant"}, {"version", "1.6.0"}, {"userid", "{0f8e4a52-8c1d-4e8f-9a3b-6f1d2c3b4a59}"}};

// A dump's layout read back: the crash of thread pid (the child's main thread,
// beside one idle thread) with its exception code, the registers and stacks
// of both threads, the modules and the system. A stack that has overflowed
// leaves its thread's stack pointer outside any memory to keep.
enum class Stack
{
    Intact,
    Overflowed
};

void ExpectCrashDump(const std::string& path, uint32_t code, bool addressIsNull, pid_t pid, Stack stack)
{
    SCOPED_TRACE(path);
    struct stat info;
    ASSERT_EQ(0, stat(path.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777) << "dumps hold the process's memory";
    EXPECT_TRUE(IsCrashDumpName(std::filesystem::path(path).filename().string()));

    const MinidumpReader reader(ReadFile(path));
    EXPECT_EQ(0x504d444du, reader.Signature());
    EXPECT_EQ(0xa793u, reader.Version());
    std::vector<uint32_t> types;
    for (const MinidumpReader::Stream& stream : reader.Directory())
        types.push_back(stream.type);
    std::sort(types.begin(), types.end());
    EXPECT_EQ((std::vector<uint32_t>{3, 4, 5, 6, 7}), types);

    const MinidumpReader::Exception exception = reader.ExceptionRecord();
    EXPECT_EQ(code, exception.code);
    EXPECT_EQ(static_cast<uint32_t>(pid), exception.threadId) << "the main thread crashed";
    if (addressIsNull)
    {
        EXPECT_EQ(0u, exception.address);
    }

    const std::vector<MinidumpReader::Thread> threads = reader.Threads();
    ASSERT_EQ(2u, threads.size()) << "the crashing thread and the idle one";
    const MinidumpReader::Thread& crashing = threads[0];
    EXPECT_EQ(exception.threadId, crashing.threadId);
    EXPECT_EQ(exception.contextRva, crashing.contextRva);
    for (const MinidumpReader::Thread& thread : threads)
    {
        EXPECT_EQ(1232u, thread.contextSize);
        EXPECT_EQ(0x0010000bu, reader.ContextFlags(thread.contextRva));
        if (stack == Stack::Overflowed && thread.threadId == crashing.threadId)
            continue;
        const uint64_t rsp = reader.ContextRsp(thread.contextRva);
        EXPECT_GT(thread.stackSize, 0u);
        EXPECT_LE(thread.stackStart, rsp);
        EXPECT_LT(rsp, thread.stackStart + thread.stackSize) << "the stack memory covers the stack pointer";
    }

    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::vector<MinidumpReader::Module> modules = reader.Modules();
    const uint64_t rip = reader.ContextRip(crashing.contextRva);
    const auto holdsRip = [&](const MinidumpReader::Module& module) {
        return rip >= module.base && rip < module.base + module.size;
    };
    EXPECT_TRUE(std::any_of(modules.begin(), modules.end(), holdsRip)) << "the crash is inside a loaded module";
    const auto executable = std::find_if(modules.begin(), modules.end(),
                                         [&](const MinidumpReader::Module& module) { return module.name == self; });
    ASSERT_NE(modules.end(), executable);
    EXPECT_EQ(0x4270454cu, executable->cvSignature) << "the module carries its build id";
    if (addressIsNull)
    {
        EXPECT_TRUE(holdsRip(*executable)) << "the null write is in the test's own code";
    }

    const uint32_t systemInfo = reader.Find(7).rva;
    EXPECT_EQ(9u, reader.U16(systemInfo)) << "x86-64";
    EXPECT_EQ(0x8201u, reader.U32(systemInfo + 20)) << "Linux";
}

class CrashDumpTest : public ::testing::Test
{
protected:
    void StartServer(const std::string& dumpFolder)
    {
        server = std::make_unique<CrashGenerationServer>(environment.SocketPath(), dumpFolder, listener);
        ASSERT_TRUE(server->Start());
    }

    // Runs a child to its end; the signal that ended it.
    int RunChild(CrashKind kind, int& exitCode)
    {
        const pid_t pid = ForkCrashingChild(kind, environment.SocketPath(), kCustomInfo);
        const int signal = WaitForChild(pid, exitCode);
        lastPid = pid;
        EXPECT_TRUE(WaitUntil([&] { return listener.HasExited(pid); })) << "the server saw the client go";
        return signal;
    }

    static bool IsDigits(const std::string& text)
    {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    Environment environment;
    RecordingListener listener;
    std::unique_ptr<CrashGenerationServer> server;
    pid_t lastPid = 0;
};
}

TEST_F(CrashDumpTest, CrashLeavesOneDumpWhoseLayoutAndCrashingThreadParseBack)
{
    struct Case
    {
        CrashKind kind;
        int signal;
        bool addressIsNull;
    };
    const Case cases[] = {{CrashKind::NullWrite, SIGSEGV, true}, {CrashKind::Abort, SIGABRT, false}};
    StartServer(environment.CrashFolder());

    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.signal);
        for (const std::string& old : environment.Dumps())
            std::filesystem::remove(old);
        const size_t dumpsBefore = listener.Dumps().size();

        int exitCode = 0;
        EXPECT_EQ(test.signal, RunChild(test.kind, exitCode)) << "the process still ends with its own signal";
        ASSERT_EQ(dumpsBefore + 1, listener.Dumps().size());
        const RecordingListener::Dump dump = listener.Dumps().back();
        ASSERT_EQ(std::vector<std::string>{dump.path}, environment.Dumps());
        EXPECT_TRUE(Environment::FilesIn(environment.tempFolder).empty()) << "the crash handler wrote the dump";

        // The custom entries as registered, and the up-time the server adds.
        EXPECT_EQ(lastPid, dump.client.pid);
        ASSERT_EQ(4u, dump.client.customInfo.size());
        EXPECT_EQ(kCustomInfo[2], dump.client.customInfo[2]);
        EXPECT_EQ("ptime", dump.client.customInfo[3].first);
        EXPECT_TRUE(IsDigits(dump.client.customInfo[3].second)) << dump.client.customInfo[3].second;

        ExpectCrashDump(dump.path, static_cast<uint32_t>(test.signal), test.addressIsNull, lastPid, Stack::Intact);
    }
}

TEST_F(CrashDumpTest, RequestedDumpIsWrittenAndTheProcessGoesOn)
{
    StartServer(environment.CrashFolder());
    int exitCode = -1;
    EXPECT_EQ(0, RunChild(CrashKind::RequestedDump, exitCode));
    EXPECT_EQ(0, exitCode) << "the dump was confirmed written";
    ASSERT_EQ(1u, listener.Dumps().size());
    const MinidumpReader reader(ReadFile(listener.Dumps()[0].path));
    EXPECT_EQ(0xffffffffu, reader.ExceptionRecord().code);
    EXPECT_EQ(static_cast<uint32_t>(lastPid), reader.Threads()[0].threadId);
}

TEST_F(CrashDumpTest, StackOverflowIsReportedFromTheAlternateStack)
{
    StartServer(environment.CrashFolder());
    int exitCode = 0;
    EXPECT_EQ(SIGSEGV, RunChild(CrashKind::StackOverflow, exitCode));
    ASSERT_EQ(1u, listener.Dumps().size());
    const MinidumpReader reader(ReadFile(listener.Dumps()[0].path));
    EXPECT_EQ(static_cast<uint32_t>(SIGSEGV), reader.ExceptionRecord().code);
    EXPECT_EQ(static_cast<uint32_t>(lastPid), reader.Threads().at(0).threadId);
}

TEST_F(CrashDumpTest, WithoutCrashHandlerTheProcessWritesItsOwnDumpAndStillEnds)
{
    struct Case
    {
        CrashKind kind;
        int signal; // 0: the process goes on and exits 0
        uint32_t code;
        bool addressIsNull;
        Stack stack;
    };
    const Case cases[] = {{CrashKind::NullWrite, SIGSEGV, SIGSEGV, true, Stack::Intact},
                          {CrashKind::Abort, SIGABRT, SIGABRT, false, Stack::Intact},
                          {CrashKind::StackOverflow, SIGSEGV, SIGSEGV, false, Stack::Overflowed},
                          {CrashKind::RequestedDump, 0, 0xffffffffu, false, Stack::Intact}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(static_cast<int>(test.kind));
        for (const std::string& old : environment.Dumps())
            std::filesystem::remove(old);
        const pid_t pid = ForkCrashingChild(test.kind, [&] {
            return std::make_unique<ExceptionHandler>(environment.SocketPath(), environment.CrashFolder(),
                                                      kCustomInfo);
        });
        int exitCode = -1;
        EXPECT_EQ(test.signal, WaitForChild(pid, exitCode));
        if (test.signal == 0)
        {
            EXPECT_EQ(0, exitCode) << "the dump was confirmed written";
        }
        const std::vector<std::string> dumps = environment.Dumps();
        ASSERT_EQ(1u, dumps.size());
        ExpectCrashDump(dumps[0], test.code, test.addressIsNull, pid, test.stack);
    }
}

TEST_F(CrashDumpTest, DumpThatCannotBeWrittenIsReportedAndTheClientWritesItItself)
{
    StartServer(environment.workFolder + "/missing");
    int exitCode = 0;
    EXPECT_EQ(SIGSEGV, RunChild(CrashKind::NullWrite, exitCode));
    ASSERT_EQ(1u, listener.Failures().size());
    EXPECT_NE(std::string::npos, listener.Failures()[0].find("cannot create")) << listener.Failures()[0];
    EXPECT_TRUE(listener.Dumps().empty());
    const std::vector<std::string> ownDumps = Environment::FilesIn(environment.tempFolder);
    ASSERT_EQ(1u, ownDumps.size()) << "the client's own folder is the temporary folder";
    EXPECT_EQ(static_cast<uint32_t>(SIGSEGV), MinidumpReader(ReadFile(ownDumps[0])).ExceptionRecord().code);

    EXPECT_EQ(0, RunChild(CrashKind::RequestedDump, exitCode));
    EXPECT_EQ(0, exitCode) << "the client wrote the dump the server could not";
    EXPECT_EQ(2u, listener.Failures().size());
    EXPECT_EQ(2u, Environment::FilesIn(environment.tempFolder).size());
    EXPECT_EQ(2u, listener.Connected().size()) << "the server still takes clients";
}

TEST_F(CrashDumpTest, DumpNobodyCanWriteIsReportedAsNotWritten)
{
    const std::string missing = environment.workFolder + "/missing";
    for (const CrashKind kind : {CrashKind::RequestedDump, CrashKind::NullWrite})
    {
        const pid_t pid = ForkCrashingChild(kind, [&] {
            return std::make_unique<ExceptionHandler>(environment.SocketPath(), missing, kCustomInfo);
        });
        int exitCode = -1;
        const int signal = WaitForChild(pid, exitCode);
        if (kind == CrashKind::RequestedDump)
        {
            EXPECT_EQ(0, signal);
            EXPECT_EQ(1, exitCode) << "the client hears that no dump was written";
        }
        else
        {
            EXPECT_EQ(SIGSEGV, signal);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// The crash handler the program starts may come up after the client is made:
// the client registers with it once it serves, and gives up waiting when it goes.
TEST_F(CrashDumpTest, ClientRegistersWithAHandlerThatComesUpLater)
{
    {
        const ExceptionHandler waiting(environment.SocketPath(), environment.CrashFolder(), kCustomInfo,
                                       std::chrono::minutes(10));
    }
    const ExceptionHandler client(environment.SocketPath(), environment.CrashFolder(), kCustomInfo,
                                  std::chrono::minutes(10));
    EXPECT_TRUE(listener.Connected().empty());
    StartServer(environment.CrashFolder());
    ASSERT_TRUE(WaitUntil([&] { return listener.Connected().size() == 1; }));
    EXPECT_EQ(kCustomInfo, listener.Connected()[0].customInfo);
    EXPECT_EQ(getpid(), listener.Connected()[0].pid);
}
