#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loop normally (exit code 0) when the session or the user
// asks the process to terminate (SIGTERM, SIGINT, SIGHUP). The signal handler
// only writes to a socket pair; the quit happens in the event loop.
class TerminationSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignalWatcher(QObject* parent);
    ~TerminationSignalWatcher() override;

private:
    void OnSignalReceived();

    QSocketNotifier* m_Notifier = nullptr;
};
