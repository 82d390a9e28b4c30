#include "TerminationSignalWatcher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
int g_SignalSockets[2] = {-1, -1};
const int WatchedSignals[] = {SIGTERM, SIGINT, SIGHUP};

void WriteSignal(int number)
{
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    // Nothing else may happen in a signal handler; a full socket drops the byte.
    [[maybe_unused]] const ssize_t written = ::write(g_SignalSockets[0], &byte, 1);
    errno = savedErrno;
}

void SetSignalsBlocked(bool blocked)
{
    sigset_t watched;
    sigemptyset(&watched);
    for (int number : WatchedSignals)
        sigaddset(&watched, number);
    pthread_sigmask(blocked ? SIG_BLOCK : SIG_UNBLOCK, &watched, nullptr);
}

void InstallHandlers(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : WatchedSignals)
        sigaction(number, &action, nullptr);
}
}

TerminationSignalWatcher::TerminationSignalWatcher(QObject* parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_SignalSockets) != 0)
    {
        qWarning() << "TerminationSignalWatcher" << ":" << "socketpair failed.";
        // Requests then end the process as they would without a watcher.
        ReleaseSignals();
        return;
    }
    m_Notifier = new QSocketNotifier(g_SignalSockets[1], QSocketNotifier::Read, this);
    connect(m_Notifier, &QSocketNotifier::activated, this, &TerminationSignalWatcher::OnSignalReceived);
    InstallHandlers(WriteSignal);
    // A request held since the start arrives now and quits the event loop at once.
    ReleaseSignals();
}

TerminationSignalWatcher::~TerminationSignalWatcher()
{
    if (!m_Notifier)
        return;
    HoldSignals();
    InstallHandlers(SIG_DFL);
    delete m_Notifier;
    ::close(g_SignalSockets[0]);
    ::close(g_SignalSockets[1]);
    g_SignalSockets[0] = g_SignalSockets[1] = -1;
}

void TerminationSignalWatcher::HoldSignals()
{
    SetSignalsBlocked(true);
}

void TerminationSignalWatcher::ReleaseSignals()
{
    SetSignalsBlocked(false);
}

void TerminationSignalWatcher::OnSignalReceived()
{
    char byte = 0;
    while (::read(g_SignalSockets[1], &byte, 1) == 1)
        qDebug() << "TerminationSignalWatcher" << ":" << "Signal" << static_cast<int>(byte) << "received.";
    QCoreApplication::quit();
}
