#pragma once

#include "IPCServer.h"

class QLocalServer;
class QLocalSocket;

// The command channel's server: a local socket of the user's runtime folder
// that only the user can reach. Each connection carries requests of exactly
// four bytes; a connection that sends anything else, or leaves a request
// unfinished for more than a second, is reported and closed. Connections
// from processes of other users are refused. GUI thread only.
class DefaultIPCServer : public IPCServer
{
    Q_OBJECT
public:
    // Starts listening at once; after a failure the server stays idle.
    DefaultIPCServer();
    ~DefaultIPCServer() override;

    // Stops listening and lets the local server go.
    void ShutDown();
    bool IsListening() const { return m_Server != nullptr; }

protected slots:
    void OnNewConnection();
    void OnDisconnect();
    void HandleRequest();

private:
    bool Listen(const QString& path);
    void OnRequestTimeout(QLocalSocket* socket);
    void DropConnection(QLocalSocket* socket);

    QLocalServer* m_Server = nullptr;
};
