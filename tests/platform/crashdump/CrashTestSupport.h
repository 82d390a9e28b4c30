#pragma once

// Shared by the crash-dump and crash-handler tests: a private environment, a
// child process that crashes on purpose, and a reader of minidump files that
// goes by the byte offsets of the published layout (not by the writer's
// records).

#include "CrashDumpFolder.h"
#include "ExceptionHandler.h"
#include "IpcPaths.h"
#include "ScopedEnvironment.h"
#include "TestPaths.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace CrashTest
{
// Private folders for one test: the runtime folder with the crash-dump
// socket, the settings, the temporary folder and a working folder with
// "Crashes". The variables that point at them are put back when it goes.
struct Environment
{
    Environment()
        : runtimeFolder(TestPaths::MakeTempDir("run"))
        , configFolder(TestPaths::MakeTempDir("config"))
        , tempFolder(TestPaths::MakeTempDir("tmp"))
        , workFolder(TestPaths::MakeTempDir("work"))
    {
        variables.Set("XDG_RUNTIME_DIR", runtimeFolder);
        variables.Set("XDG_CONFIG_HOME", configFolder);
        variables.Set("TMPDIR", tempFolder);
        variables.Set("QT_QPA_PLATFORM", "offscreen");
        variables.Set("no_proxy", "127.0.0.1,localhost");
        std::filesystem::create_directory(CrashFolder());
    }

    std::string SocketPath() const { return IpcPaths::CrashDumpChannelPath(); }
    std::string CrashFolder() const { return workFolder + "/Crashes"; }
    // The files in the crash folder.
    std::vector<std::string> Dumps() const { return FilesIn(CrashFolder()); }

    static std::vector<std::string> FilesIn(const std::string& folder)
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path().string());
        return files;
    }

    std::string runtimeFolder;
    std::string configFolder;
    std::string tempFolder;
    std::string workFolder;
    ScopedEnvironment variables;
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Polls until the condition holds or the time is up; whether it held.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(30000))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

enum class CrashKind
{
    NullWrite,     // SIGSEGV at address 0
    Abort,         // SIGABRT
    StackOverflow, // SIGSEGV with no stack left to handle it on
    RequestedDump  // a dump asked for without a crash; the child then exits 0 when it was written
};

inline volatile bool g_keepRecursing = true;

inline int Recurse(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return g_keepRecursing ? Recurse(depth + 1) + frame[0] : 0;
}

// A child process with a crash-report client (and a second, idle thread)
// that does what kind says. makeHandler builds the client in the child.
inline pid_t ForkCrashingChild(CrashKind kind, const std::function<std::unique_ptr<ExceptionHandler>()>& makeHandler)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    std::unique_ptr<ExceptionHandler> handler = makeHandler();
    std::thread([] {
        for (;;)
            pause();
    }).detach();
    switch (kind)
    {
    case CrashKind::NullWrite:
        *static_cast<volatile int*>(nullptr) = 1;
        break;
    case CrashKind::Abort:
        abort();
    case CrashKind::StackOverflow:
        Recurse(0);
        break;
    case CrashKind::RequestedDump:
        _exit(handler->WriteMinidumpForException() ? 0 : 1);
    }
    _exit(2);
}

// A client of the crash handler at socketPath. Dumps it writes itself go where
// the program's go without a working folder: the temporary folder.
inline pid_t ForkCrashingChild(CrashKind kind, const std::string& socketPath,
                               const ExceptionHandler::CustomInfo& customInfo)
{
    return ForkCrashingChild(kind, [&] {
        return std::make_unique<ExceptionHandler>(socketPath, CrashDumpFolder(std::string()), customInfo);
    });
}

// The signal that ended the child, 0 when it exited; its exit code in code.
inline int WaitForChild(pid_t pid, int& code)
{
    int status = 0;
    waitpid(pid, &status, 0);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// Reads a minidump by the offsets of the Minidump layout.
class MinidumpReader
{
public:
    struct Stream
    {
        uint32_t type;
        uint32_t size;
        uint32_t rva;
    };
    struct Thread
    {
        uint32_t threadId;
        uint64_t stackStart;
        uint32_t stackSize;
        uint32_t stackRva;
        uint32_t contextSize;
        uint32_t contextRva;
    };
    struct Exception
    {
        uint32_t threadId;
        uint32_t code;
        uint32_t flags;
        uint64_t address;
        uint32_t contextRva;
    };
    struct Module
    {
        uint64_t base;
        uint32_t size;
        std::string name;
        uint32_t cvSignature; // 0 without a record
    };

    explicit MinidumpReader(std::string bytes)
        : m_bytes(std::move(bytes))
    {
    }

    uint32_t U32(size_t offset) const { return Read<uint32_t>(offset); }
    uint64_t U64(size_t offset) const { return Read<uint64_t>(offset); }
    uint16_t U16(size_t offset) const { return Read<uint16_t>(offset); }

    uint32_t Signature() const { return U32(0); }
    uint32_t Version() const { return U32(4) & 0xffff; }

    std::vector<Stream> Directory() const
    {
        std::vector<Stream> streams;
        const uint32_t count = U32(8);
        const uint32_t rva = U32(12);
        for (uint32_t i = 0; i < count; ++i)
            streams.push_back({U32(rva + i * 12), U32(rva + i * 12 + 4), U32(rva + i * 12 + 8)});
        return streams;
    }

    Stream Find(uint32_t type) const
    {
        for (const Stream& stream : Directory())
        {
            if (stream.type == type)
                return stream;
        }
        throw std::runtime_error("no stream of type " + std::to_string(type));
    }

    std::vector<Thread> Threads() const
    {
        const uint32_t rva = Find(3).rva;
        std::vector<Thread> threads;
        for (uint32_t i = 0, count = U32(rva); i < count; ++i)
        {
            const size_t at = rva + 4 + i * 48;
            threads.push_back({U32(at), U64(at + 24), U32(at + 32), U32(at + 36), U32(at + 40), U32(at + 44)});
        }
        return threads;
    }

    Exception ExceptionRecord() const
    {
        const uint32_t rva = Find(6).rva;
        return {U32(rva), U32(rva + 8), U32(rva + 12), U64(rva + 24), U32(rva + 164)};
    }

    std::vector<Module> Modules() const
    {
        const uint32_t rva = Find(4).rva;
        std::vector<Module> modules;
        for (uint32_t i = 0, count = U32(rva); i < count; ++i)
        {
            const size_t at = rva + 4 + i * 108;
            const uint32_t cvSize = U32(at + 76);
            modules.push_back({U64(at), U32(at + 8), String(U32(at + 20)), cvSize >= 4 ? U32(U32(at + 80)) : 0});
        }
        return modules;
    }

    // Registers of an x86-64 context record.
    uint64_t ContextRip(uint32_t contextRva) const { return U64(contextRva + 248); }
    uint64_t ContextRsp(uint32_t contextRva) const { return U64(contextRva + 152); }
    uint32_t ContextFlags(uint32_t contextRva) const { return U32(contextRva + 48); }

    // A string record, as narrow text (the tests use ASCII names).
    std::string String(uint32_t rva) const
    {
        const uint32_t length = U32(rva);
        std::string text;
        for (uint32_t i = 0; i < length / 2; ++i)
            text.push_back(static_cast<char>(U16(rva + 4 + i * 2)));
        return text;
    }

private:
    template <class T>
    T Read(size_t offset) const
    {
        if (offset + sizeof(T) > m_bytes.size())
            throw std::out_of_range("read past the end of the dump at " + std::to_string(offset));
        T value;
        memcpy(&value, m_bytes.data() + offset, sizeof(T));
        return value;
    }

    std::string m_bytes;
};
}
