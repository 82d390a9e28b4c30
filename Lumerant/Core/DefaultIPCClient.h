#pragma once

#include "IPCClient.h"

class QLocalSocket;

// Sends commands to the running program over the command channel: one
// connection, four bytes per command. Each step waits at most about a
// second; the calling thread blocks meanwhile.
class DefaultIPCClient : public IPCClient
{
    Q_OBJECT
public:
    using IPCClient::IPCClient;
    ~DefaultIPCClient() override;

    // Connects unless connected already; false when no server answered within a second.
    bool Connect();
    void Disconnect();
    // Writes the command; false when not connected or the write did not finish within a second.
    bool Send(IPCServer::Command command);
    // Connects when needed (whatever that gives) and sends.
    bool SendCommand(IPCServer::Command command) override;

private:
    QLocalSocket* m_Socket = nullptr;
};
