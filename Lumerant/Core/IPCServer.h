#pragma once

#include <QObject>

// The receiving end of the command channel: another process (a second start
// of the program, the updater) hands the running program one command at a
// time; the server turns each into CommandReceived.
class IPCServer : public QObject
{
    Q_OBJECT
public:
    // The request, a 32-bit signed integer on the wire. Values outside this
    // list are passed on as they are.
    enum Command : qint32
    {
        NoOp = 0,
        Quit = 1,
        Activate = 2,
        Notification = 3,
    };
    Q_ENUM(Command)

    // Registers the command's type, so queued connections can carry it.
    explicit IPCServer(QObject* parent = nullptr)
        : QObject(parent)
    {
        qRegisterMetaType<Command>();
    }

signals:
    void CommandReceived(Command);
};
