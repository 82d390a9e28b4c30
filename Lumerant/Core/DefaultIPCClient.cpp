#include "DefaultIPCClient.h"

#include "IpcPaths.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace
{
const int WaitMs = 1000;
// Between two tries while no server listens yet.
const int RetryPauseMs = 20;
}

DefaultIPCClient::~DefaultIPCClient()
{
    Disconnect();
}

bool DefaultIPCClient::Connect()
{
    qDebug() << "Connect" << ":" << "";
    if (m_Socket)
    {
        qDebug() << "Connect" << ":" << "Already connected.";
        return true;
    }
    m_Socket = new QLocalSocket(this);
    const QString path = QString::fromStdString(IpcPaths::CommandChannelPath());
    const QDeadlineTimer deadline(WaitMs);
    for (;;)
    {
        if (deadline.hasExpired())
        {
            qDebug() << "Connect" << ":" << "Timeout.";
            Disconnect();
            return false;
        }
        m_Socket->connectToServer(path, QIODevice::ReadWrite);
        if (m_Socket->waitForConnected(static_cast<int>(deadline.remainingTime())))
            break;
        m_Socket->abort();
        QThread::msleep(RetryPauseMs);
    }
    qDebug() << "Connect" << ":" << "Connected.";
    return true;
}

bool DefaultIPCClient::Send(IPCServer::Command command)
{
    const qint32 value = command;
    qDebug() << "Send" << ":" << value;
    if (!m_Socket)
    {
        qDebug() << "Send" << ":" << "Not connected.";
        return false;
    }
    m_Socket->write(reinterpret_cast<const char*>(&value), sizeof(value));
    if (m_Socket->waitForBytesWritten(WaitMs))
        return true;
    qDebug() << "Send" << ":" << "Timeout.";
    return false;
}

void DefaultIPCClient::Disconnect()
{
    qDebug() << "Disconnect" << ":" << "";
    if (m_Socket)
        m_Socket->deleteLater();
    m_Socket = nullptr;
}

bool DefaultIPCClient::SendCommand(IPCServer::Command command)
{
    if (!m_Socket)
        Connect();
    return Send(command);
}
