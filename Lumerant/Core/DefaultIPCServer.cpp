#include "DefaultIPCServer.h"

#include "IpcPaths.h"

#include <QDebug>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cstring>

#include <sys/socket.h>
#include <unistd.h>

namespace
{
const int RequestSize = static_cast<int>(sizeof(qint32));
// How long the rest of a started request may take.
const int RequestTimeoutMs = 1000;
// How long a socket file left by an ended program is given to answer.
const int StaleCheckMs = 200;

// The user id of the process at the other end; -1 when it cannot be told.
long PeerUid(const QLocalSocket& socket)
{
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return -1;
    return static_cast<long>(credentials.uid);
}

// Whether a program listens at path (a live socket, not one left behind).
bool SomebodyAnswers(const QString& path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(StaleCheckMs);
}
}

DefaultIPCServer::DefaultIPCServer()
{
    qDebug() << "DefaultIPCServer" << ":" << "";
    m_Server = new QLocalServer(this);
    // Only the user may connect; the runtime folder is the user's alone as well.
    m_Server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_Server, &QLocalServer::newConnection, this, &DefaultIPCServer::OnNewConnection);
    const QString path = QString::fromStdString(IpcPaths::CommandChannelPath());
    if (Listen(path))
    {
        qDebug() << "DefaultIPCServer" << ":" << "Listening.";
        return;
    }
    ShutDown();
}

DefaultIPCServer::~DefaultIPCServer()
{
    // Closing removes the socket file, so no later start meets a dead name.
    if (m_Server)
        ShutDown();
}

bool DefaultIPCServer::Listen(const QString& path)
{
    if (path.isEmpty())
    {
        qDebug() << "DefaultIPCServer" << ":" << "No private runtime folder.";
        return false;
    }
    // Qt puts a user-only socket in place by renaming, which would silently
    // take the name from a running program; a socket file of an ended
    // program blocks nothing and is replaced.
    if (QFileInfo::exists(path))
    {
        if (SomebodyAnswers(path))
        {
            qDebug() << "DefaultIPCServer" << ":" << "Address in use:" << path;
            return false;
        }
        QLocalServer::removeServer(path);
    }
    if (m_Server->listen(path))
        return true;
    qDebug() << "DefaultIPCServer" << ":" << m_Server->errorString();
    return false;
}

void DefaultIPCServer::ShutDown()
{
    qDebug() << "ShutDown" << ":" << "Shutting down.";
    if (!m_Server)
        return;
    m_Server->close();
    m_Server->deleteLater();
    m_Server = nullptr;
}

void DefaultIPCServer::OnNewConnection()
{
    qDebug() << "OnNewConnection" << ":" << "Got new connection.";
    QLocalSocket* socket = m_Server ? m_Server->nextPendingConnection() : nullptr;
    if (!socket)
        return;
    if (PeerUid(*socket) != static_cast<long>(geteuid()))
    {
        qDebug() << "OnNewConnection" << ":" << "Refused a connection of another user.";
        DropConnection(socket);
        return;
    }
    connect(socket, &QLocalSocket::readyRead, this, &DefaultIPCServer::HandleRequest);
    connect(socket, &QLocalSocket::disconnected, this, &DefaultIPCServer::OnDisconnect);
}

void DefaultIPCServer::OnDisconnect()
{
    auto* socket = qobject_cast<QLocalSocket*>(sender());
    if (!socket)
        return;
    qDebug() << "OnDisconnect" << ":" << "Client disconnected.";
    socket->deleteLater();
}

// Runs at each arrival of bytes. A request may arrive in pieces: the event
// loop brings the rest, and a timer started with the first piece gives up on
// it after a second.
void DefaultIPCServer::HandleRequest()
{
    auto* socket = qobject_cast<QLocalSocket*>(sender());
    if (!socket)
        return;
    const qint64 available = socket->bytesAvailable();
    auto* timer = socket->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    if (available < RequestSize)
    {
        if (!timer)
        {
            timer = new QTimer(socket);
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, this, [this, socket]() { OnRequestTimeout(socket); });
            timer->start(RequestTimeoutMs);
        }
        return;
    }
    delete timer;
    if (available > RequestSize)
    {
        qDebug() << "HandleRequest" << ":" << "Error while reading command.";
        DropConnection(socket);
        return;
    }
    qint32 command = 0;
    const QByteArray request = socket->read(RequestSize);
    std::memcpy(&command, request.constData(), RequestSize);
    qDebug() << "HandleRequest" << ":" << "Got command" << command;
    emit CommandReceived(static_cast<Command>(command));
}

void DefaultIPCServer::OnRequestTimeout(QLocalSocket* socket)
{
    qDebug() << "HandleRequest" << ":" << "Timeout.";
    qDebug() << "HandleRequest" << ":" << "Error while reading command.";
    DropConnection(socket);
}

void DefaultIPCServer::DropConnection(QLocalSocket* socket)
{
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}
