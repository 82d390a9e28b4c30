#pragma once

#include "ScopedEnvironment.h"

#include <QVariant>

#include <atomic>
#include <functional>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Private folders for one test: the settings (created, so that the updater
// may write them), the runtime folder of the command channel, the temporary
// folder and the working folder with the log. When it goes, the variables
// that point at them are put back and the log is closed, so that the next
// test of the process starts as the updater itself does.
class LoopbackHttpServer;
class TestCertificates;

class UpdaterTestEnvironment
{
public:
    UpdaterTestEnvironment();
    ~UpdaterTestEnvironment();

    // Makes the server (on 127.0.0.1) the product's web server, trusted
    // through the certificates' authority.
    void UseServer(const LoopbackHttpServer& server, const TestCertificates& certificates);

    void Set(const char* name, const QVariant& value);
    QVariant Get(const char* name) const;
    bool Has(const char* name) const;

    std::string LogText() const;
    // The installer folders left in the temporary folder.
    std::vector<std::string> InstallerFolders() const;

    // Writes an executable shell script.
    static void WriteScript(const std::string& path, const std::string& body);
    static std::string ReadFile(const std::string& path);
    static std::uint32_t Crc32(const std::string& bytes);
    static std::string Hex(std::uint32_t value);
    // Polls until the condition holds; false after 30 s.
    static bool WaitFor(const std::function<bool()>& condition);
    // How often the text occurs in the log.
    size_t CountInLog(const std::string& text) const;

    std::string configFolder;
    std::string runtimeFolder;
    std::string tempFolder;
    std::string workFolder;

private:
    ScopedEnvironment m_variables;
};

// Stands in for the running main program: serves the command channel and
// records every command it receives.
class FakeLumerant
{
public:
    FakeLumerant();
    ~FakeLumerant();

    std::vector<std::int32_t> Commands() const;

private:
    int m_listener = -1;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::int32_t> m_commands;
    std::thread m_thread;
};
