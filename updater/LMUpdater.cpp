#include "LMUpdater.h"

#include "ChildProcess.h"
#include "CrackUrl.h"
#include "CommandLine.h"
#include "CompanionFolders.h"
#include "InstallLayout.h"
#include "InstallerFile.h"
#include "Log.h"
#include "LogScope.h"
#include "LumerantControl.h"
#include "ProgramVersionReader.h"
#include "UpdaterSettings.h"

#include <filesystem>
#include <thread>

namespace
{
const std::chrono::milliseconds kLoopPause(100);
const std::uint32_t kDefaultServerPort = 443;

LMUpdater::Ticks Now()
{
    return std::chrono::duration_cast<LMUpdater::Ticks>(std::chrono::system_clock::now().time_since_epoch());
}

std::filesystem::path AsPath(const std::string& path)
{
    return std::filesystem::path(path);
}
}

LMUpdater::LMUpdater(bool packaged)
    : m_packaged(packaged)
{
}

bool LMUpdater::RunsFromPackage()
{
    return !InstallLayout::PrefixOf(InstallLayout::RunningProgramFolder()).empty();
}

LMUpdater::~LMUpdater() = default;

LMUpdater::Ticks LMUpdater::CheckInterval() const
{
    return std::chrono::hours(m_update.checkIntervalHours);
}

WinHTTPClient::ServerOptions LMUpdater::ServerOptions() const
{
    WinHTTPClient::ServerOptions options;
    const std::uint32_t port = m_settings.ReadDword(UpdaterSettings::kUpdateServerPort);
    options.port = port != 0 ? port : kDefaultServerPort;
    options.caFile = m_settings.ReadString(UpdaterSettings::kUpdateServerCaFile);
    return options;
}

void LMUpdater::Run()
{
    Log& log = Log::Instance();
    LogScope scope(log, "Run");
    if (m_settings.ReadBool(UpdaterSettings::kStartAtLogin))
    {
        log.Write(Log::Debug, "Start at login enabled.");
        LaunchLumerant(m_settings, "-hidden");
    }
    while (!m_quit)
    {
        const Ticks now = Now();
        if (now - m_lastCheck > CheckInterval() && !m_busy)
        {
            CheckNow();
            m_lastCheck = now;
        }
        if (!m_quit)
            std::this_thread::sleep_for(kLoopPause);
    }
}

void LMUpdater::CheckNow()
{
    Log& log = Log::Instance();
    log.Write(Log::Debug, "Checking for updates.");
    if (CheckForUpdates())
    {
        log.Write(Log::Debug, "Has an update (build ", m_update.build, ").");
        if (m_packaged)
            LeaveToPackageManager();
        else if (m_settings.ReadBool(UpdaterSettings::kDisableAutoUpdate))
            AnnounceUpdate();
        else
            StartDownload();
        return;
    }
    log.Write(Log::Debug, "No updates.");
    const std::uint32_t scheduled = m_settings.ReadDword(UpdaterSettings::kScheduledUpdateBuild);
    if (scheduled > m_installedBuild)
    {
        log.Write(Log::Debug, "Has scheduled update (build ", scheduled, ").");
        if (m_packaged)
        {
            log.Write(Log::Info, "Installed as a package: the scheduled update is dropped.");
            m_settings.DeleteScheduledUpdate();
            return;
        }
        UpdateDownloaded(m_settings.ReadString(UpdaterSettings::kScheduledUpdatePath));
    }
}

void LMUpdater::AnnounceUpdate()
{
    Log::Instance().Write(Log::Debug, "Auto update disabled.");
    if (m_settings.ReadDword(UpdaterSettings::kNotifiedBuild) >= m_update.build)
        return;
    LaunchLumerant(m_settings, "-notifyUpdate");
    m_settings.WriteDword(UpdaterSettings::kNotifiedBuild, m_update.build);
}

void LMUpdater::LeaveToPackageManager()
{
    // An installer would write into the package's files: the package manager
    // brings the new version. Said once for each build.
    if (m_settings.ReadDword(UpdaterSettings::kNotifiedBuild) >= m_update.build)
        return;
    Log::Instance().Write(Log::Info, "Version ", m_update.version, " (build ", m_update.build,
                          ") is available. Lumerant is installed as a package: the package manager installs it.");
    m_settings.WriteDword(UpdaterSettings::kNotifiedBuild, m_update.build);
}

void LMUpdater::StartDownload()
{
    const std::string::size_type slash = m_update.url.rfind('/');
    const std::string name = slash == std::string::npos ? m_update.url : m_update.url.substr(slash + 1);
    const std::string destination = InstallerFile::MakeTempFilePath(name);
    Log::Instance().Write(Log::Debug, "Going to download an update to ", AsPath(destination));
    if (!destination.empty())
        DownloadUpdate(destination);
}

bool LMUpdater::CheckForUpdates()
{
    Log& log = Log::Instance();
    LogScope scope(log, "CheckForUpdates");
    GetInstalledVersion();
    UpdateReleaseChannel();

    m_infoClient.Client().SetServerOptions(ServerOptions());
    const bool carriedOut =
        m_infoClient.Get(m_settings.ReadString(UpdaterSettings::kUpdateServerHost), m_infoPath, false);
    if (!carriedOut || !m_infoClient.IsCompleted() || m_infoClient.ErrorCode() != 0)
    {
        log.Write(Log::Warning, "Can't get json.");
        return false;
    }

    m_update.Clear();
    try
    {
        m_update.Read(m_infoClient.Body());
    }
    catch (const std::exception& error)
    {
        log.Write(Log::Error, "JSON parsing error: ", error.what());
        return false;
    }
    catch (...)
    {
        log.Write(Log::Error, "JSON parsing error.");
        return false;
    }
    log.Write(Log::Info, "Update info: version ", m_update.version, ", build ", m_update.build);

    return !m_update.version.empty() && m_update.build != 0 && m_installedBuild < m_update.build &&
           m_settings.ReadDword(UpdaterSettings::kScheduledUpdateBuild) < m_update.build;
}

void LMUpdater::GetInstalledVersion()
{
    Log& log = Log::Instance();
    LogScope scope(log, "GetInstalledVersion");
    m_installedVersion.clear();
    m_installedBuild = 0;

    const std::string program = CompanionFolders::MainProgram(m_settings);
    std::error_code statusError;
    if (!std::filesystem::is_regular_file(program, statusError))
    {
        log.Write(Log::Warning, AsPath(program), " not found.");
        return;
    }
    ProgramVersion version;
    int error = 0;
    if (!ProgramVersionReader::Read(program, version, error))
    {
        log.Write(Log::Warning, "GetFileVersionInfoSize failed.");
        log.WriteSystemError(error);
        return;
    }
    m_installedVersion = std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                         std::to_string(version.patch);
    m_installedBuild = version.build;
    log.Write(Log::Info, "Installed version: ", m_installedVersion, ", build ", m_installedBuild);
}

void LMUpdater::UpdateReleaseChannel()
{
    LogScope scope(Log::Instance(), "UpdateReleaseChannel");
    std::string channel = m_settings.ReadString(UpdaterSettings::kReleaseChannel);
    std::string infoPath;
    if (channel == "dev" || channel == "beta")
    {
        infoPath = "/data/info_" + channel + ".json";
    }
    else
    {
        channel = "stable";
        infoPath = "/data/info.json";
    }
    m_infoPath = infoPath;
    if (channel != m_releaseChannel)
    {
        m_releaseChannel = channel;
        Log::Instance().Write(Log::Debug, "Release channel: ", channel, ", info path: ", infoPath);
    }
}

void LMUpdater::DownloadUpdate(const std::string& destination)
{
    Log& log = Log::Instance();
    LogScope scope(log, "DownloadUpdate");
    if (destination.empty())
    {
        log.Write(Log::Warning, "path is empty.");
        return;
    }
    UrlParts url;
    if (m_update.url.empty() || !CrackUrl(m_update.url, url))
    {
        log.Write(Log::Error, m_update.url.empty() ? "Can't get update url." : "Can't parse url.");
        InstallerFile::Remove(destination);
        return;
    }
    log.Write(Log::Info, "Starting download: host ", url.host, ", path ", url.path, ", destination ",
              AsPath(destination));

    m_busy = true;
    m_downloadClient = std::make_unique<HTTPFileClient>(destination);
    m_downloadClient->SetCompletion([this, destination](HTTPClient& client) {
        DownloadCompleted(client.ErrorCode(), destination);
    });
    m_downloadClient->Client().SetServerOptions(ServerOptions());
    // Over TLS either way; only an https URL is fetched in the background.
    m_downloadClient->Get(url.host, url.path, url.secure);
}

void LMUpdater::DownloadCompleted(std::uint32_t errorCode, const std::string& destination)
{
    if (errorCode == 0)
    {
        UpdateDownloaded(destination);
        return;
    }
    // Nothing to install: let the next check try again.
    Log::Instance().Write(Log::Warning, "Download failed (error ", errorCode, ").");
    InstallerFile::Remove(destination);
    m_busy = false;
}

bool LMUpdater::IsVerifiedInstaller(const std::string& path) const
{
    // An empty or unreadable file never passes, whatever checksum is published.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0 || error)
        return false;
    const std::optional<std::uint32_t> crc = InstallerFile::ComputeFileCrc32(path);
    return crc && *crc == m_update.crc;
}

bool LMUpdater::IsLumerantRunning()
{
    Log& log = Log::Instance();
    LogScope scope(log, "IsLumerantRunning");
    const bool running = SendCommand(IPCServer::NoOp);
    log.Write(Log::Info, running ? "The app is running." : "The app is not running.");
    return running;
}

void LMUpdater::UpdateDownloaded(const std::string& installerPath)
{
    Log& log = Log::Instance();
    LogScope scope(log, "UpdateDownloaded");
    m_busy = true;
    // The path may come from the settings: only a download of ours is
    // checked, run or deleted; any other file is left alone.
    if (!InstallerFile::IsDownload(installerPath))
    {
        log.Write(Log::Error, "Not a download of the updater: ", AsPath(installerPath), "; the scheduled update is dropped.");
        m_settings.DeleteScheduledUpdate();
        m_busy = false;
        return;
    }
    if (!IsVerifiedInstaller(installerPath))
    {
        log.Write(Log::Error, "Checksum error.");
        InstallerFile::Remove(installerPath);
        m_settings.DeleteScheduledUpdate();
        m_busy = false;
        return;
    }

    InstallerFile::MakeExecutable(installerPath);
    m_settings.WriteString(UpdaterSettings::kScheduledUpdatePath, installerPath);
    m_settings.WriteString(UpdaterSettings::kScheduledUpdateArgs, m_update.args);
    const bool running = IsLumerantRunning();
    if (running && !m_update.force)
    {
        log.Write(Log::Info, "Lumerant is running, scheduling update.");
        m_settings.WriteDword(UpdaterSettings::kScheduledUpdateBuild, m_update.build);
    }
    else
    {
        if (running)
        {
            log.Write(Log::Info, "Lumerant is running, sending Quit.");
            SendCommand(IPCServer::Quit);
        }
        // Whether it ran or could not start, this installer is done with: a
        // build that did not get installed is downloaded afresh next time.
        PerformUpdate();
        m_settings.DeleteScheduledUpdate();
        InstallerFile::Remove(installerPath);
    }
    m_busy = false;
}

bool LMUpdater::PerformUpdate()
{
    Log& log = Log::Instance();
    LogScope scope(log, "PerformUpdate");
    const std::string path = m_settings.ReadString(UpdaterSettings::kScheduledUpdatePath);
    const std::string arguments = m_settings.ReadString(UpdaterSettings::kScheduledUpdateArgs);
    log.Write(Log::Debug, "Command line: \"", path, "\" ", arguments);

    ChildProcess installer;
    if (!installer.Start(path, SplitCommandLine(arguments), std::string()))
    {
        log.Write(Log::Error, "CreateProcess failed.");
        log.WriteSystemError(installer.Error());
        return false;
    }
    installer.Wait();
    log.Write(Log::Info, "Update finished.");
    return true;
}
