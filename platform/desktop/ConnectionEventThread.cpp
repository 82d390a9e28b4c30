#include "ConnectionEventThread.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

ConnectionEventThread::~ConnectionEventThread()
{
    Stop();
}

bool ConnectionEventThread::Start(int connectionFd, int intervalMs, std::function<void()> handler)
{
    // A thread that ended on its own (connection lost) is collected first.
    Stop();
    if (pipe2(m_WakePipe, O_CLOEXEC) != 0)
        return false;
    m_Handler = std::move(handler);
    m_Running = true;
    m_Thread = std::thread(&ConnectionEventThread::Run, this, connectionFd, intervalMs);
    return true;
}

void ConnectionEventThread::Stop()
{
    if (m_Thread.joinable())
    {
        m_Running = false;
        const char wake = 1;
        while (write(m_WakePipe[1], &wake, 1) < 0 && errno == EINTR)
        {
        }
        m_Thread.join();
    }
    ClosePipe();
}

void ConnectionEventThread::ClosePipe()
{
    for (int& fd : m_WakePipe)
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

void ConnectionEventThread::Run(int connectionFd, int intervalMs)
{
    pollfd fds[2] = {{connectionFd, POLLIN, 0}, {m_WakePipe[0], POLLIN, 0}};
    while (m_Running)
    {
        m_Handler();
        if (poll(fds, 2, intervalMs) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & (POLLERR | POLLHUP))
            break;
    }
    m_Running = false;
}
