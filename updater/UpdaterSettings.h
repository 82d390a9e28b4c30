#pragma once

// Names of the settings values the updater reads and writes.
namespace UpdaterSettings
{
inline const char* const kExePath = "ExePath";
inline const char* const kWorkingDir = "WorkingDir";
inline const char* const kReleaseChannel = "ReleaseChannel";
inline const char* const kStartAtLogin = "StartAtLogin";
inline const char* const kDisableAutoUpdate = "DisableAutoUpdate";
inline const char* const kNotifiedBuild = "UNBuild";
inline const char* const kScheduledUpdateBuild = "ScheduledUpdateBuild";
inline const char* const kScheduledUpdatePath = "ScheduledUpdatePath";
inline const char* const kScheduledUpdateArgs = "ScheduledUpdateArgs";
// The product's web server: no host, no update check.
inline const char* const kUpdateServerHost = "UpdateServerHost";
// Its HTTPS port; 0 or missing: 443.
inline const char* const kUpdateServerPort = "UpdateServerPort";
// A file of certificate authorities trusted instead of the system's; empty: the system's.
inline const char* const kUpdateServerCaFile = "UpdateServerCaFile";
}
