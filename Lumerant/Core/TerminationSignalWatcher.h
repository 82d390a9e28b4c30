#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loop normally (exit code 0) when the session or the user
// asks the process to terminate (SIGTERM, SIGINT, SIGHUP). The signal handler
// only writes to a socket pair; the quit happens in the event loop.
//
// Outside a watcher's life the requests wait: main holds them from its first
// line (HoldSignals) until it has ended the crash handler it started
// (ReleaseSignals), so that no request ends the program in between and
// leaves the handler running. A watcher lets them through while it lives.
class TerminationSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignalWatcher(QObject* parent);
    ~TerminationSignalWatcher() override;

    // Block and unblock the three signals on the calling thread (main's):
    // threads started while they are held keep them blocked.
    static void HoldSignals();
    static void ReleaseSignals();

private:
    void OnSignalReceived();

    QSocketNotifier* m_Notifier = nullptr;
};
