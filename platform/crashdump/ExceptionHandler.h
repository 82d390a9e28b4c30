#pragma once

#include "AlternateSignalStack.h"
#include "CrashDumpMessages.h"
#include "CrashExceptionHandler.h"
#include "ForkedDumpWriter.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <csignal>

// The crash-report client. It registers with the crash handler over the
// crash-dump socket, handing it the custom entries, and catches SIGSEGV,
// SIGBUS, SIGFPE, SIGILL and SIGABRT (on an alternate stack for the thread
// that creates it). On a crash it asks the crash handler to write a dump of
// the process, waits for the answer and then ends the process with the
// signal. The process lets the crash handler trace it only while a dump is
// being written.
//
// A crash handler that is still starting is waited for in the background:
// the client registers as soon as the socket is served. Until then, and when
// no handler comes, a crash registers anew or the process writes its own dump.
//
// Handlers may be replaced: the newest one reacts to crashes, and the
// system's signal dispositions come back when the last one goes.
class ExceptionHandler : public CrashExceptionHandler
{
public:
    using CustomInfo = std::vector<std::pair<std::string, std::string>>;

    // Names and values longer than 63 bytes are cut; at most 8 entries are
    // kept. When the socket is not served yet, registering is tried again in
    // the background for the time given.
    ExceptionHandler(const std::string& socketPath, const std::string& dumpFolder, const CustomInfo& customInfo,
                     std::chrono::milliseconds registrationWait = std::chrono::milliseconds(0));
    ~ExceptionHandler() override;
    ExceptionHandler(const ExceptionHandler&) = delete;
    ExceptionHandler& operator=(const ExceptionHandler&) = delete;

    // Writes a dump of the process as it is on the calling thread now; the
    // process goes on. False when it was not written.
    bool WriteMinidumpForException() override;

private:
    static void HandleSignal(int signal, siginfo_t* info, void* context);
    static CrashDumpMessages::DumpRequest MakeRequest(uint32_t code, uint32_t flags, uint64_t address,
                                                      const ucontext_t& context);
    // Async-signal-safe when fromSignalHandler.
    bool WriteDump(const CrashDumpMessages::DumpRequest& request, bool fromSignalHandler);
    // Both are async-signal-safe; a registration that another one beat is dropped.
    bool Register();
    bool RequestDump(const CrashDumpMessages::DumpRequest& request);

    const std::string m_socketPath;
    CrashDumpMessages::Register m_registration;
    std::atomic<int> m_socket{-1};
    std::atomic<pid_t> m_serverPid{0};
    std::atomic<bool> m_dumpBusy{false};
    const ForkedDumpWriter m_ownDumps;
    AlternateSignalStack m_stack;
    // Registers in the background while the handler starts; stopped when the client goes.
    std::thread m_registrar;
    std::mutex m_registrarMutex;
    std::condition_variable m_registrarWake;
    bool m_ending = false;
};
