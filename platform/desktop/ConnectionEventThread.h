#pragma once

#include <atomic>
#include <functional>
#include <thread>

// The thread of a reader with an X connection of its own: it runs the
// reader's handler, then waits until the connection has data (or the
// interval passes), again and again, until Stop or until the connection
// fails. Stop wakes it through a pipe without touching the connection.
class ConnectionEventThread
{
public:
    ConnectionEventThread() = default;
    ~ConnectionEventThread();
    ConnectionEventThread(const ConnectionEventThread&) = delete;
    ConnectionEventThread& operator=(const ConnectionEventThread&) = delete;

    // intervalMs < 0 waits for data only. False when no thread could be set up.
    bool Start(int connectionFd, int intervalMs, std::function<void()> handler);
    // Ends and joins the thread; no handler call follows.
    void Stop();
    // False once stopped or once the connection failed.
    bool IsRunning() const { return m_Running; }

private:
    void Run(int connectionFd, int intervalMs);
    void ClosePipe();

    std::function<void()> m_Handler;
    int m_WakePipe[2] = {-1, -1};
    std::atomic<bool> m_Running{false};
    std::thread m_Thread;
};
