#pragma once

#include <string>

// The names of the analytics events the program sends, and how it sends them.
namespace AnalyticsEvents
{
extern const std::string WallpaperSelectionOpened;
extern const std::string WallpaperPaused;
extern const std::string WallpaperResumed;
extern const std::string SettingsClicked;
extern const std::string InappUninstallButtonClicked;
extern const std::string PreferencesTabShowed;
extern const std::string CycleProductsChanged;
extern const std::string VideoPlayingFailed;
extern const std::string InappDownloaded;
extern const std::string InappFailed;
}

// Queues the event (UTF-8 texts); an empty label sends no label.
void SendAnalyticsEvent(const std::string& name, const std::string& label);

// Gives the analytics client its measurement id and post interval, switches
// posting on when "EnableAnalytics" (default: on unless "ReleaseChannel" is
// "dev") and a service ("AnalyticsHost") are set, and queues the start event.
// Once, at start-up.
void SetUpAnalytics();
