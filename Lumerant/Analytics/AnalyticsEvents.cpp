#include "AnalyticsEvents.h"

#include "ServiceSettings.h"
#include "ZtAnalytics.h"
#include "ZtAnalyticsWorker.h"

#include <QSettings>

namespace AnalyticsEvents
{
const std::string WallpaperSelectionOpened = "WallpaperSelectionOpened";
const std::string WallpaperPaused = "WallpaperPaused";
const std::string WallpaperResumed = "WallpaperResumed";
const std::string SettingsClicked = "SettingsClicked";
const std::string InappUninstallButtonClicked = "InappUninstallButtonClicked";
const std::string PreferencesTabShowed = "PreferencesTabShowed";
const std::string CycleProductsChanged = "CycleProductsChanged";
const std::string VideoPlayingFailed = "VideoPlayingFailed";
const std::string InappDownloaded = "InappDownloaded";
const std::string InappFailed = "InappFailed";
}

namespace
{
// The program's analytics stream.
const QString kMeasurementId = QStringLiteral("G-L7M3Q9V2XK");
const int kPostInterval = 5000;
}

void SendAnalyticsEvent(const std::string& name, const std::string& label)
{
    ZtAnalytics::Instance()->SendEvent(QString::fromStdString(name), QString::fromStdString(label));
}

void SetUpAnalytics()
{
    ZtAnalytics* analytics = ZtAnalytics::Instance();
    ZtAnalyticsWorker* worker = analytics->GetWorker();
    worker->SetMeasurementId(kMeasurementId);
    worker->SetPostInterval(kPostInterval);
    const QSettings settings;
    const bool byDefault = settings.value(QStringLiteral("ReleaseChannel")).toString() != QLatin1String("dev");
    const bool enabled = settings.value(QStringLiteral("EnableAnalytics"), byDefault).toBool();
    worker->SetEnabled(enabled && ServiceSettings::Read(QStringLiteral("Analytics")).IsConfigured());
    analytics->SendAppStartEvent(0);
}
