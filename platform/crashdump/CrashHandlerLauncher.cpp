#include "CrashHandlerLauncher.h"

#include "CrashDumpMessages.h"
#include "CrashDumpSocket.h"

#include <filesystem>
#include <thread>

#include <csignal>
#include <unistd.h>

CrashHandlerLauncher::CrashHandlerLauncher(const std::string& program, const std::string& socketPath)
    : m_program(program)
    , m_socketPath(socketPath)
{
}

void CrashHandlerLauncher::Start()
{
    std::error_code error;
    if (IsServed(m_socketPath) || !std::filesystem::is_regular_file(m_program, error))
        return;
    m_startedAt = std::chrono::steady_clock::now();
    m_process.Start(m_program, {}, std::string());
}

bool CrashHandlerLauncher::WaitUntilServed() const
{
    const auto deadline = std::chrono::steady_clock::now() + TimeLeftToServe();
    while (!IsServed(m_socketPath) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPollInterval);
    return IsServed(m_socketPath);
}

std::chrono::milliseconds CrashHandlerLauncher::TimeLeftToServe() const
{
    if (!m_process.IsRunning())
        return std::chrono::milliseconds(0);
    const auto passed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_startedAt);
    return passed < kStartWait ? kStartWait - passed : std::chrono::milliseconds(0);
}

void CrashHandlerLauncher::Stop()
{
    if (!m_process.IsRunning())
        return;
    // The handler ends its run when the process that started it says Quit.
    const int fd = CrashDumpSocket::Connect(m_socketPath.c_str());
    if (fd >= 0)
    {
        const CrashDumpMessages::Quit quit = {{CrashDumpMessages::kMagic, CrashDumpMessages::Type::Quit}};
        CrashDumpSocket::Send(fd, &quit, sizeof(quit));
        close(fd);
    }
    else
    {
        // Still starting (or gone): it has nothing in work yet.
        kill(m_process.Pid(), SIGTERM);
    }
    // Not waited for: an upload or a dump in work may take a while.
    m_process.Release();
}

bool CrashHandlerLauncher::IsServed(const std::string& socketPath)
{
    const int fd = CrashDumpSocket::Connect(socketPath.c_str());
    if (fd < 0)
        return false;
    close(fd);
    return true;
}
