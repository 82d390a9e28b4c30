#include "ExceptionHandler.h"

#include "CrashDumpSocket.h"
#include "MinidumpFormat.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <mutex>

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
constexpr int kRegisterTimeoutMs = 5000;
// Writing a dump of a large process takes a while.
constexpr int kDumpTimeoutMs = 60000;
constexpr int kBusyPollMs = 10;
// How often a client whose crash handler is still starting tries to register.
constexpr std::chrono::milliseconds kRegistrationRetry{10};

// The handlers in the order they were made; the newest one is active.
std::mutex s_handlersMutex;
std::vector<ExceptionHandler*> s_handlers;
std::atomic<ExceptionHandler*> s_active{nullptr};
struct sigaction s_previousActions[kSignalCount];
// Set by the first thread that crashes; it ends the process.
std::atomic<bool> s_crashing{false};

void InstallSignalHandlers(void (*handler)(int, siginfo_t*, void*))
{
    struct sigaction action;
    memset(&action, 0, sizeof(action));
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // A second fault of another kind during the handler ends the process at once.
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    for (size_t i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &action, &s_previousActions[i]);
}

void RestoreSignalHandlers()
{
    for (size_t i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &s_previousActions[i], nullptr);
}

// Copies text cut to the field (at a character boundary) and terminated.
void CopyText(char (&target)[CrashDumpMessages::kTextSize], const std::string& text)
{
    size_t length = std::min(text.size(), CrashDumpMessages::kTextSize - 1);
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80)
        --length;
    memcpy(target, text.data(), length);
    target[length] = '\0';
}

void SleepMs(int milliseconds)
{
    timespec pause = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}
}

ExceptionHandler::ExceptionHandler(const std::string& socketPath, const std::string& dumpFolder,
                                   const CustomInfo& customInfo, std::chrono::milliseconds registrationWait)
    : m_socketPath(socketPath)
    , m_ownDumps(dumpFolder, kDumpTimeoutMs)
{
    memset(&m_registration, 0, sizeof(m_registration));
    m_registration.header = {CrashDumpMessages::kMagic, CrashDumpMessages::Type::Register};
    const size_t count = std::min(customInfo.size(), CrashDumpMessages::kMaxCustomEntries);
    m_registration.entryCount = static_cast<uint32_t>(count);
    for (size_t i = 0; i < count; ++i)
    {
        CopyText(m_registration.entries[i].name, customInfo[i].first);
        CopyText(m_registration.entries[i].value, customInfo[i].second);
    }
    if (!Register() && registrationWait.count() > 0)
    {
        const auto deadline = std::chrono::steady_clock::now() + registrationWait;
        m_registrar = std::thread([this, deadline] {
            for (;;)
            {
                {
                    std::unique_lock<std::mutex> lock(m_registrarMutex);
                    if (m_registrarWake.wait_for(lock, kRegistrationRetry, [this] { return m_ending; }))
                        return;
                }
                if (std::chrono::steady_clock::now() >= deadline || m_socket.load() >= 0 || Register())
                    return;
            }
        });
    }

    std::lock_guard<std::mutex> lock(s_handlersMutex);
    if (s_handlers.empty())
        InstallSignalHandlers(&ExceptionHandler::HandleSignal);
    s_handlers.push_back(this);
    s_active.store(this);
}

ExceptionHandler::~ExceptionHandler()
{
    if (m_registrar.joinable())
    {
        {
            std::lock_guard<std::mutex> lock(m_registrarMutex);
            m_ending = true;
        }
        m_registrarWake.notify_all();
        m_registrar.join();
    }
    {
        std::lock_guard<std::mutex> lock(s_handlersMutex);
        s_handlers.erase(std::remove(s_handlers.begin(), s_handlers.end(), this), s_handlers.end());
        s_active.store(s_handlers.empty() ? nullptr : s_handlers.back());
        if (s_handlers.empty())
            RestoreSignalHandlers();
    }
    const int fd = m_socket.exchange(-1);
    if (fd >= 0)
        close(fd);
}

bool ExceptionHandler::WriteMinidumpForException()
{
    ucontext_t context;
    if (getcontext(&context) != 0)
        return false;
    return WriteDump(
        MakeRequest(Minidump::kDumpRequested, 0, static_cast<uint64_t>(context.uc_mcontext.gregs[REG_RIP]), context),
        false);
}

void ExceptionHandler::HandleSignal(int signal, siginfo_t* info, void* context)
{
    if (s_crashing.exchange(true))
    {
        // Another thread is reporting its crash and ends the process after it.
        for (;;)
            pause();
    }
    if (ExceptionHandler* handler = s_active.load())
    {
        const ucontext_t& signalContext = *static_cast<const ucontext_t*>(context);
        // Faults carry the address they failed on; a signal sent by a process does not.
        const bool fault = signal != SIGABRT && info->si_code > 0;
        const uint64_t address = fault ? reinterpret_cast<uint64_t>(info->si_addr)
                                       : static_cast<uint64_t>(signalContext.uc_mcontext.gregs[REG_RIP]);
        handler->WriteDump(MakeRequest(static_cast<uint32_t>(signal), static_cast<uint32_t>(info->si_code),
                                       address, signalContext),
                           true);
    }
    // The signal stays blocked until the handler returns; then its default
    // action ends the process.
    struct sigaction fallback;
    memset(&fallback, 0, sizeof(fallback));
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    syscall(SYS_tgkill, getpid(), gettid(), signal);
}

CrashDumpMessages::DumpRequest ExceptionHandler::MakeRequest(uint32_t code, uint32_t flags, uint64_t address,
                                                             const ucontext_t& context)
{
    CrashDumpMessages::DumpRequest request;
    memset(&request, 0, sizeof(request));
    request.header = {CrashDumpMessages::kMagic, CrashDumpMessages::Type::DumpRequest};
    request.threadId = gettid();
    request.exceptionCode = code;
    request.exceptionFlags = flags;
    request.exceptionAddress = address;
    request.registers = ThreadRegisters::FromSignalContext(context);
    return request;
}

bool ExceptionHandler::Register()
{
    const int fd = CrashDumpSocket::Connect(m_socketPath.c_str());
    if (fd < 0)
        return false;
    ucred server;
    CrashDumpMessages::Registered answer;
    if (!CrashDumpSocket::PeerCredentials(fd, server) ||
        !CrashDumpSocket::Send(fd, &m_registration, sizeof(m_registration)) ||
        CrashDumpSocket::Receive(fd, &answer, sizeof(answer), kRegisterTimeoutMs) != sizeof(answer) ||
        answer.header.magic != CrashDumpMessages::kMagic ||
        answer.header.type != CrashDumpMessages::Type::Registered)
    {
        close(fd);
        return false;
    }
    m_serverPid.store(server.pid);
    // A crash on another thread may have registered meanwhile; its connection stays.
    int unregistered = -1;
    if (!m_socket.compare_exchange_strong(unregistered, fd))
        close(fd);
    return true;
}

bool ExceptionHandler::WriteDump(const CrashDumpMessages::DumpRequest& request, bool fromSignalHandler)
{
    // One dump at a time; a crash during another thread's dump waits for it.
    for (int waited = 0; m_dumpBusy.exchange(true); waited += kBusyPollMs)
    {
        if (waited >= kDumpTimeoutMs)
            return false;
        SleepMs(kBusyPollMs);
    }
    // Should the crash handler still be at work after missing its answer's
    // time, there may be two dumps of one crash: better than none.
    const bool written = RequestDump(request) ||
                         m_ownDumps.Write(CrashContext::FromRequest(getpid(), request), fromSignalHandler);
    m_dumpBusy.store(false);
    return written;
}

bool ExceptionHandler::RequestDump(const CrashDumpMessages::DumpRequest& request)
{
    bool written = false;
    // A crash handler that has gone since the registration may have been
    // replaced by another: one more try on a new connection.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (m_socket.load() < 0 && !Register())
            break;
        const int fd = m_socket.load();
        prctl(PR_SET_PTRACER, static_cast<unsigned long>(m_serverPid.load()), 0, 0, 0);
        CrashDumpMessages::DumpAnswer answer;
        const bool sent = CrashDumpSocket::Send(fd, &request, sizeof(request));
        const long size = sent ? CrashDumpSocket::Receive(fd, &answer, sizeof(answer), kDumpTimeoutMs) : 0;
        prctl(PR_SET_PTRACER, 0, 0, 0, 0);
        if (size == sizeof(answer))
        {
            written = answer.header.magic == CrashDumpMessages::kMagic &&
                      answer.header.type == CrashDumpMessages::Type::DumpAnswer && answer.written != 0;
            break;
        }
        m_socket.store(-1);
        close(fd);
        if (size != 0)
            break; // no answer in time: the request may still be in work
    }
    return written;
}
