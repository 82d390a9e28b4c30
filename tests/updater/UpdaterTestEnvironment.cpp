#include "UpdaterTestEnvironment.h"

#include "IpcPaths.h"
#include "Log.h"
#include "LoopbackHttpServer.h"
#include "TestCertificates.h"
#include "TestPaths.h"

#include <QSettings>

#include <boost/crc.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
QSettings MainProgramSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Orvella", "Lumerant");
}
}

UpdaterTestEnvironment::UpdaterTestEnvironment()
    : configFolder(TestPaths::MakeTempDir("config")), runtimeFolder(TestPaths::MakeTempDir("runtime")),
      tempFolder(TestPaths::MakeTempDir("tmp")), workFolder(TestPaths::MakeTempDir("work"))
{
    m_variables.Set("XDG_CONFIG_HOME", configFolder);
    m_variables.Set("XDG_RUNTIME_DIR", runtimeFolder);
    m_variables.Set("TMPDIR", tempFolder);
    m_variables.Set("no_proxy", "127.0.0.1,localhost");
    // QSettings reads XDG_CONFIG_HOME once per process.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(configFolder));
    Set("WorkingDir", QString::fromStdString(workFolder));
}

UpdaterTestEnvironment::~UpdaterTestEnvironment()
{
    Log::Instance().Close();
}

void UpdaterTestEnvironment::UseServer(const LoopbackHttpServer& server, const TestCertificates& certificates)
{
    Set("UpdateServerHost", "127.0.0.1");
    Set("UpdateServerPort", server.Port());
    Set("UpdateServerCaFile", QString::fromStdString(certificates.CaFile()));
}

void UpdaterTestEnvironment::Set(const char* name, const QVariant& value)
{
    QSettings settings = MainProgramSettings();
    settings.setValue(name, value);
    settings.sync();
}

QVariant UpdaterTestEnvironment::Get(const char* name) const
{
    return MainProgramSettings().value(name);
}

bool UpdaterTestEnvironment::Has(const char* name) const
{
    return MainProgramSettings().contains(name);
}

std::string UpdaterTestEnvironment::LogText() const
{
    return ReadFile(workFolder + "/Updater.log");
}

std::vector<std::string> UpdaterTestEnvironment::InstallerFolders() const
{
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(tempFolder))
    {
        if (entry.path().filename().string().rfind("lumerant-update-", 0) == 0)
            folders.push_back(entry.path().string());
    }
    return folders;
}

void UpdaterTestEnvironment::WriteScript(const std::string& path, const std::string& body)
{
    std::ofstream(path) << body;
    chmod(path.c_str(), 0755);
}

std::string UpdaterTestEnvironment::ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::uint32_t UpdaterTestEnvironment::Crc32(const std::string& bytes)
{
    boost::crc_32_type crc;
    crc.process_bytes(bytes.data(), bytes.size());
    return crc.checksum();
}

std::string UpdaterTestEnvironment::Hex(std::uint32_t value)
{
    char text[9];
    std::snprintf(text, sizeof(text), "%08x", value);
    return text;
}

bool UpdaterTestEnvironment::WaitFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

size_t UpdaterTestEnvironment::CountInLog(const std::string& text) const
{
    const std::string log = LogText();
    size_t count = 0;
    for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
        ++count;
    return count;
}

FakeLumerant::FakeLumerant()
{
    const std::string path = IpcPaths::CommandChannelPath();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (path.empty() || m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_listener, 8) != 0)
        throw std::runtime_error("fake main program: cannot listen on " + path);
    m_thread = std::thread([this] {
        while (!m_stop)
        {
            pollfd waiting{m_listener, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0)
                continue;
            const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            unsigned char bytes[4];
            if (recv(client, bytes, sizeof(bytes), MSG_WAITALL) == 4)
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_commands.push_back(static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                                               static_cast<std::uint32_t>(bytes[3]) << 24));
            }
            close(client);
        }
    });
}

FakeLumerant::~FakeLumerant()
{
    m_stop = true;
    m_thread.join();
    close(m_listener);
    unlink(IpcPaths::CommandChannelPath().c_str());
}

std::vector<std::int32_t> FakeLumerant::Commands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}
