#pragma once

#include "CrashClient.h"

#include <string>
#include <thread>
#include <vector>

// Serves the crash-dump channel: clients of this user register, ask for dumps
// of themselves (written into the dump folder as "<uuid>.dmp") and are told
// as gone when their connection ends. Everything runs on one thread of its
// own, which also calls the listener.
//
// One server per socket path: the first holds a lock beside the socket for
// its lifetime; a second one does not start and leaves the first untouched.
class CrashGenerationServer
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void OnClientConnected(const CrashClient& client) = 0;
        // The dump has been written to dumpPath.
        virtual void OnClientDumpRequest(const CrashClient& client, const std::string& dumpPath) = 0;
        virtual void OnDumpFailed(const CrashClient& client, const std::string& reason) = 0;
        virtual void OnClientExited(const CrashClient& client) = 0;
        // The program that started this process asks it to end.
        virtual void OnQuitRequested() = 0;
    };

    CrashGenerationServer(const std::string& socketPath, const std::string& dumpFolder, Listener& listener);
    ~CrashGenerationServer();
    CrashGenerationServer(const CrashGenerationServer&) = delete;
    CrashGenerationServer& operator=(const CrashGenerationServer&) = delete;

    // False when the socket cannot be served, in particular when another
    // server serves it already.
    bool Start();

private:
    struct Connection
    {
        int fd = -1;
        pid_t peerPid = 0;
        bool registered = false;
        CrashClient client;
    };

    bool Listen();
    void Run();
    void Accept();
    // False when the connection is to be closed.
    bool HandleMessage(Connection& connection);
    bool HandleRegister(Connection& connection, const void* message);
    void HandleDumpRequest(Connection& connection, const void* message);
    void Close(size_t index);

    const std::string m_socketPath;
    const std::string m_dumpFolder;
    Listener& m_listener;
    int m_lockFd = -1;
    int m_listenFd = -1;
    int m_wakeFd = -1;
    std::thread m_thread;
    std::vector<Connection> m_connections;
};
