#pragma once

// Names of the settings values the crash handler reads beyond the ones it
// shares with the updater ("WorkingDir", "ExePath").
namespace CrashHandlerSettings
{
// The crash-report service's host: no host, no upload.
inline const char* const kCrashReportHost = "CrashReportHost";
// Its HTTPS port; 0 or missing: 443.
inline const char* const kCrashReportPort = "CrashReportPort";
// A file of certificate authorities trusted instead of the system's; empty: the system's.
inline const char* const kCrashReportCaFile = "CrashReportCaFile";
// The service's API key; missing: kDefaultApiKey.
inline const char* const kCrashReportApiKey = "CrashReportApiKey";
inline const char* const kDefaultApiKey = "5f7e9c1b3a6d4e2f8b0c7a9e5d3f1b6c";
}
