#pragma once

#include "CrashGenerationServer.h"

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Records what a crash-dump server reports.
class RecordingListener : public CrashGenerationServer::Listener
{
public:
    struct Dump
    {
        CrashClient client;
        std::string path;
    };

    void OnClientConnected(const CrashClient& client) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_connected.push_back(client);
    }
    void OnClientDumpRequest(const CrashClient& client, const std::string& dumpPath) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dumps.push_back({client, dumpPath});
    }
    void OnDumpFailed(const CrashClient& client, const std::string& reason) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failures.push_back(reason);
    }
    void OnClientExited(const CrashClient& client) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_exited.push_back(client);
    }
    void OnQuitRequested() override { ++m_quits; }

    std::vector<CrashClient> Connected() const { return Copy(m_connected); }
    std::vector<Dump> Dumps() const { return Copy(m_dumps); }
    std::vector<std::string> Failures() const { return Copy(m_failures); }
    std::vector<CrashClient> Exited() const { return Copy(m_exited); }
    int Quits() const { return m_quits; }
    bool HasExited(pid_t pid) const
    {
        for (const CrashClient& client : Exited())
        {
            if (client.pid == pid)
                return true;
        }
        return false;
    }

private:
    template <class T>
    T Copy(const T& list) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return list;
    }

    mutable std::mutex m_mutex;
    std::vector<CrashClient> m_connected;
    std::vector<Dump> m_dumps;
    std::vector<std::string> m_failures;
    std::vector<CrashClient> m_exited;
    std::atomic<int> m_quits{0};
};
