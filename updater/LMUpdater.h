#pragma once

#include "HTTPFileClient.h"
#include "HTTPMemBuffClient.h"
#include "SettingsKey.h"
#include "UpdateInfo.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

// The updater: starts the main program at login when asked to, then checks
// the update information of the release channel on its schedule, and
// announces, or downloads, verifies and runs, each newer build.
class LMUpdater
{
public:
    // 100-ns ticks, the unit of the schedule.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

    // An updater of a packaged installation leaves new versions to the
    // package manager: it downloads and runs no installer.
    explicit LMUpdater(bool packaged = RunsFromPackage());
    ~LMUpdater();

    // True when the updater runs from an installation (a package's folders)
    // rather than from a build or a copy of the program's own.
    static bool RunsFromPackage();
    LMUpdater(const LMUpdater&) = delete;
    LMUpdater& operator=(const LMUpdater&) = delete;

    // The main loop; returns after RequestQuit.
    void Run();
    // Safe to call from a signal handler.
    void RequestQuit() { m_quit = true; }

    // One check of the schedule: announce, download or run a scheduled update.
    void CheckNow();
    // True when the information names a newer build than the installed and
    // the scheduled one.
    bool CheckForUpdates();
    void GetInstalledVersion();
    void UpdateReleaseChannel();
    void DownloadUpdate(const std::string& destination);
    void UpdateDownloaded(const std::string& installerPath);
    // True when the scheduled installer ran (it is waited for).
    bool PerformUpdate();

    bool IsBusy() const { return m_busy; }
    const UpdateInfo& Update() const { return m_update; }
    const std::string& InstalledVersion() const { return m_installedVersion; }
    std::uint32_t InstalledBuild() const { return m_installedBuild; }
    const std::string& ReleaseChannel() const { return m_releaseChannel; }
    const std::string& InfoPath() const { return m_infoPath; }
    Ticks CheckInterval() const;

private:
    WinHTTPClient::ServerOptions ServerOptions() const;
    void AnnounceUpdate();
    void LeaveToPackageManager();
    void StartDownload();
    void DownloadCompleted(std::uint32_t errorCode, const std::string& destination);
    bool IsLumerantRunning();
    bool IsVerifiedInstaller(const std::string& path) const;

    const bool m_packaged;
    SettingsKey m_settings;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_quit{false};
    Ticks m_lastCheck{0};
    std::string m_installedVersion;
    std::uint32_t m_installedBuild = 0;
    UpdateInfo m_update;
    std::string m_releaseChannel;
    std::string m_infoPath;
    HTTPMemBuffClient m_infoClient;
    std::unique_ptr<HTTPFileClient> m_downloadClient;
};
