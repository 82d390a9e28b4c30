#pragma once

#include "IPCServer.h"

// The sending end of the command channel.
class IPCClient : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Hands one command to the running program; false when it did not get there.
    virtual bool SendCommand(IPCServer::Command command) = 0;
};
